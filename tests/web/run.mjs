// Runs the browser tests against build-web/site (./web.sh --build-only makes it).
import {spawnSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {join, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.BRICKVOLLEY_WEB_SITE || join(here, '..', '..', 'build-web', 'site');
if (!existsSync(join(site, 'brickvolley.wasm'))) {
  console.error(`web tests: no build in ${site}; run ./web.sh --build-only first`);
  process.exit(1);
}
const result = spawnSync(process.execPath, ['--test', '--test-concurrency=1', ...process.argv.slice(2), join(here, 'game.test.mjs')],
                         {stdio: 'inherit', cwd: here});
process.exit(result.status ?? 1);
