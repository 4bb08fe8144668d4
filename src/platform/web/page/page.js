// The page's side of the game: the address as the game's command line, one tab per saved
// game (a Web Lock), the saved game's folder kept in the browser's storage (IndexedDB),
// touch, full screen, sound and visibility, the log, and the test probe. The game itself
// (game.js) is loaded only once this tab holds the lock.
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const messageBox = document.getElementById('message');
  const kLogLinesKept = 20000;
  const logLines = [];

  function showMessage(text) {
    messageBox.textContent = text;
    messageBox.classList.add('shown');
  }

  // ?lang=pt&bad-luck&test-bonuses=1,2 becomes --lang pt --bad-luck --test-bonuses 1,2.
  // `probe` and `data` belong to the page; everything else is the game's to accept or refuse.
  function gameArguments(saveFolder) {
    const args = [];
    for (const [name, value] of params) {
      if (name === 'probe' || name === 'data') continue;
      args.push('--' + name);
      if (value !== '') args.push(value);
    }
    args.push('--data-dir', saveFolder);
    return args;
  }

  const storeName = params.has('data') ? params.get('data') : 'slot';
  if (!/^[A-Za-z0-9_-]{1,64}$/.test(storeName)) {
    showMessage('slot: data: a name of letters, digits, - and _ (at most 64)');
    return;
  }
  const saveFolder = '/save/' + storeName;

  // The saved game's folder is a copy in memory of what IndexedDB holds. After each save the
  // game asks for a copy back; one runs at a time, and the game hears once the last has ended.
  let copyRunning = false;
  let copyAgain = false;
  function copyStore() {
    if (copyRunning) {
      copyAgain = true;
      return;
    }
    copyRunning = true;
    FS.syncfs(false, (error) => {
      if (copyAgain && !error) {
        copyAgain = false;
        copyRunning = false;
        copyStore();
        return;
      }
      copyRunning = false;
      copyAgain = false;
      Module.ccall('slot_store_copied', null, ['string'], [error ? String(error.message || error) : '']);
    });
  }

  function openStorage() {
    FS.mkdir('/save');
    FS.mkdir(saveFolder);
    if (typeof indexedDB === 'undefined') {
      Module.slotPage.storageProblem = 'this browser offers no IndexedDB';
      return;
    }
    FS.mount(FS.filesystems.IDBFS, {}, saveFolder);
    addRunDependency('saved-game');
    FS.syncfs(true, (error) => {
      if (error) Module.slotPage.storageProblem = String(error.message || error);
      removeRunDependency('saved-game');
    });
  }

  function downloadLog() {
    const blob = new Blob([logLines.join('\n') + '\n'], {type: 'text/plain'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'slot.log';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // Browsers start sound only after a gesture; a hidden tab is silent.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function wakeSound() {
    const context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) context.resume();
  }

  // Frames go on (slowly) in a hidden tab, so the game sees that it went to the background;
  // a tab refused by the lock never starts the game, and has none to run.
  let gameStarted = false;
  let hiddenFrames = null;
  document.addEventListener('visibilitychange', () => {
    const context = audioContext();
    if (document.hidden) {
      if (context) context.suspend();
      if (gameStarted && hiddenFrames === null) {
        hiddenFrames = setInterval(() => Module._slot_frame_while_hidden?.(), 1000);
      }
    } else {
      if (hiddenFrames !== null) clearInterval(hiddenFrames);
      hiddenFrames = null;
      if (context) context.resume();
    }
  });

  // A touch reaches the game once (as SDL's finger events): no mouse copy, no zoom, no scroll.
  // One the browser made uncancelable (already under way) is not cancelled, by us or by SDL:
  // asking would only log an error.
  window.addEventListener('touchstart', (event) => {
    if (!event.cancelable) event.preventDefault = () => {};
  }, {capture: true, passive: true});
  let fullScreenAsked = false;
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    canvas.addEventListener(type, (event) => {
      if (event.cancelable) event.preventDefault();
      if (type === 'touchend') {
        wakeSound();
        if (!fullScreenAsked && document.documentElement.requestFullscreen) {
          fullScreenAsked = true;
          document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(() => {});
        }
      }
    }, {passive: false});
  }
  for (const type of ['mousedown', 'keydown']) window.addEventListener(type, wakeSound);
  document.addEventListener('gesturestart', (event) => event.preventDefault());
  document.addEventListener('dblclick', (event) => event.preventDefault());

  // The window pixels of the game's probe, turned into the page's CSS pixels.
  function probe() {
    const found = JSON.parse(UTF8ToString(Module._slot_probe()));
    if (!found) return 'null';
    const box = canvas.getBoundingClientRect();
    const sx = box.width / canvas.width;
    const sy = box.height / canvas.height;
    for (const object of found.objects) {
      object.x = box.left + object.x * sx;
      object.y = box.top + object.y * sy;
      object.w *= sx;
      object.h *= sy;
    }
    return JSON.stringify(found);
  }

  window.Module = {
    canvas,
    thisProgram: 'slot',
    arguments: gameArguments(saveFolder),
    preRun: [openStorage],
    print: (text) => console.log(text),
    // The runtime's own notes (a thread that waited on the page's thread); the game's lines are the log's.
    printErr: (text) => console.warn(text),
    slotPage: {
      storageProblem: '',
      showMessage,
      logLine(text) {
        console.log(text);
        logLines.push(text);
        if (logLines.length > kLogLinesKept) logLines.splice(0, logLines.length - kLogLinesKept);
      },
      downloadLog,
      copyStore,
      copying: () => copyRunning,
    },
  };
  if (params.has('probe')) window.slotProbe = probe;

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn('offline copy: ' + error));
  }

  function startGame() {
    gameStarted = true;
    const script = document.createElement('script');
    script.src = 'game.js';
    document.body.appendChild(script);
  }
  // One tab per saved game: the lock is held for the life of the tab, and a second tab
  // changes nothing.
  if (navigator.locks) {
    navigator.locks.request('samba-selva/' + storeName, {ifAvailable: true}, (lock) => {
      if (!lock) {
        showMessage('Samba Selva is already open in another tab.\nClose it there to play here.');
        return undefined;
      }
      startGame();
      return new Promise(() => {});
    });
  } else {
    console.warn('This browser cannot tell whether the game is open in another tab');
    startGame();
  }
})();
