'use strict';
// The page around the game: one tab at a time, the data folder kept in the browser's storage, the
// back gesture as the back key, the offline copy, and the saves page (?saves) to export or import.
(() => {
  const DATA = '/data';
  const SAVE_FILE = DATA + '/prefs.json';
  const LOCK = 'brickvolley-data';
  const params = new URLSearchParams(location.search);
  const notice = document.getElementById('notice');
  const canvas = document.getElementById('canvas');
  let game = null;

  // Shows `lines` over the page with buttons: [{text, run}] or {text, file: callback(File)}.
  function say(lines, actions = []) {
    notice.replaceChildren();
    for (const line of lines) {
      const p = document.createElement('p');
      p.style.margin = '0';
      p.textContent = line;
      notice.appendChild(p);
    }
    for (const action of actions) {
      if (action.file) {
        const label = document.createElement('label');
        label.textContent = action.text;
        const input = document.createElement('input');
        input.type = 'file';
        input.accept = '.json,application/json';
        input.addEventListener('change', () => input.files.length && action.file(input.files[0]));
        label.appendChild(input);
        notice.appendChild(label);
      } else {
        const button = document.createElement('button');
        button.textContent = action.text;
        button.addEventListener('click', action.run);
        notice.appendChild(button);
      }
    }
    notice.classList.toggle('shown', lines.length > 0 || actions.length > 0);
  }

  // The offline copy: every file of the build, cached by the service worker at the first visit.
  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !params.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch(e => console.warn('Brick Volley: no offline copy:', e.message));
  }
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // The data folder lives in IndexedDB: read before the game starts, written after every save (a save
  // replaces its file by a rename) and when the page is hidden.
  let syncing = false;
  let again = false;
  const afterSync = [];
  function persist(then) {
    if (then) afterSync.push(then);
    if (!game || !game.FS) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    const waiting = afterSync.splice(0);
    game.FS.syncfs(false, err => {
      syncing = false;
      if (err) console.warn('Brick Volley: the browser did not keep the last save:', err);
      waiting.forEach(f => f(err));
      if (again || afterSync.length) {
        again = false;
        persist();
      }
    });
  }
  document.addEventListener('visibilitychange', () => document.visibilityState === 'hidden' && persist());
  addEventListener('pagehide', () => persist());

  function mountData() {
    const FS = game.FS;
    FS.mkdir(DATA);
    FS.mount(game.IDBFS, {}, DATA);
    game.addRunDependency('data');
    FS.syncfs(true, err => {
      if (err) console.warn('Brick Volley: the saved data could not be read:', err);
      game.removeRunDependency('data');
    });
    // Every save lands by a rename onto its file; a removed backup counts too.
    const inData = path => String(path).startsWith(DATA + '/');
    const rename = FS.rename, unlink = FS.unlink;
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (inData(to)) persist();
      return result;
    };
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      if (inData(path)) persist();
      return result;
    };
  }

  // A few of the game's options, for trying a day or repeating a game: ?date=2025-03-15&seed=7.
  function optionsFromAddress() {
    const args = [];
    const date = params.get('date');
    if (date && /^\d{4}-\d{2}-\d{2}$/.test(date)) args.push('--date', date);
    const seed = params.get('seed');
    if (seed && /^\d{1,9}$/.test(seed)) args.push('--seed', seed);
    return args;
  }

  // The browser's back gesture or button is the back key: the page keeps one history entry of its
  // own above the first, and each step back onto the first presses the key and climbs back.
  function catchBack() {
    history.replaceState({brickvolley: 'base'}, '');
    history.pushState({brickvolley: 'game'}, '');
    addEventListener('popstate', () => {
      history.pushState({brickvolley: 'game'}, '');
      if (game && game._brickvolley_back) game._brickvolley_back();
    });
  }

  function start(savesPage) {
    game = window.Module = {
      canvas,
      arguments: ['--data-dir', DATA, ...optionsFromAddress()],
      noInitialRun: savesPage,
      preRun: [mountData],
      print: text => console.log(text),
      printErr: text => console.warn(text),
      onRuntimeInitialized: () => (savesPage ? showSaves() : say([])),
      // Quit on the home screen: the run has saved; the page offers a new one.
      onRunFinished: () => persist(() => say(['Thanks for playing!'], [{text: 'Play again', run: () => location.reload()}])),
    };
    say(['Loading…']);
    if (!savesPage) catchBack();
    const script = document.createElement('script');
    script.src = 'brickvolley.js';
    script.onerror = () => say(['The game could not be loaded.'], [{text: 'Try again', run: () => location.reload()}]);
    document.body.appendChild(script);
  }

  // The saves page: the record file the desktop game keeps, downloaded or replaced as a whole.
  function showSaves() {
    const FS = game.FS;
    const exists = FS.analyzePath(SAVE_FILE).exists;
    const play = {text: 'Play', run: () => location.assign(location.pathname)};
    const exportSave = {
      text: 'Export save',
      run: () => {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([FS.readFile(SAVE_FILE)], {type: 'application/json'}));
        link.download = 'brickvolley-save.json';
        document.body.appendChild(link);
        link.click();
        link.remove();
      },
    };
    const importSave = {text: 'Import save', file: file => file.text().then(importText)};
    say([exists ? 'Your saved game is kept in this browser.' : 'No saved game yet.'],
        exists ? [exportSave, importSave, play] : [importSave, play]);
  }

  function importText(text) {
    let record = null;
    try {
      record = JSON.parse(text);
    } catch (e) {
      record = null;
    }
    const valid = record && typeof record === 'object' && !Array.isArray(record) &&
                  Object.values(record).every(v => typeof v === 'string');
    if (!valid) {
      say(['That file is not a Brick Volley save: nothing was changed.'], [{text: 'Back', run: showSaves}]);
      return;
    }
    const FS = game.FS;
    // The save it replaces is kept beside it, as the game keeps its own backups.
    if (FS.analyzePath(SAVE_FILE).exists) FS.writeFile(SAVE_FILE + '.before-import', FS.readFile(SAVE_FILE));
    FS.writeFile(SAVE_FILE + '.import', text);
    FS.rename(SAVE_FILE + '.import', SAVE_FILE);
    persist(err => {
      if (err) say(['The browser did not keep the imported save.'], [{text: 'Back', run: showSaves}]);
      else say(['Save imported.'], [{text: 'Play', run: () => location.assign(location.pathname)}]);
    });
  }

  // One copy of the game per browser profile: a second tab would write over the first one's saves.
  function holdTheData(run) {
    if (!navigator.locks) {
      run();
      return;
    }
    navigator.locks.request(LOCK, {ifAvailable: true}, lock => {
      if (!lock) {
        say(['Brick Volley is already open in another tab or window.', 'Close it there before opening it here.'],
            [{text: 'Try again', run: () => location.reload()}]);
        return undefined;
      }
      run();
      return new Promise(() => {});  // held for the page's whole life
    });
  }

  holdTheData(() => start(params.has('saves')));
})();
