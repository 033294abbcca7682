/*
 * Sets both times of the sequences' clock from the timed-call scheduler, then resumes frame waits
 * before end-of-frame waits.
 */
#include "engine/services/ServiceSequences.h"

#include "engine/services/TimedScheduler.h"

namespace eng {

void ServiceSequences::Advance() {
  clock_.gameTime = clock_.realTime = Scheduler().Now();
  ++clock_.frame;
  scheduler_.ResumeFrame();
  scheduler_.ResumeEndOfFrame();
}

ServiceSequences& ServiceSequencer() {
  static ServiceSequences sequences;
  return sequences;
}

}  // namespace eng
