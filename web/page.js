// The page around the game: starts it (index.js, .wasm, .data), keeps its saves in IndexedDB (and
// asks the browser to keep them for good), turns the phone's motion sensor into tilt, hands it the
// screen's safe area, starts the sound on the first touch and again after an interruption, keeps the
// screen on while the player drives, goes fullscreen where the browser allows it, asks for landscape,
// stops the game while the page is hidden, and on iOS once says how to add it to the Home Screen. One
// tab plays at a time (one_tab.js).
(function () {
  'use strict';
  var $ = function (id) { return document.getElementById(id); };
  var query = new URLSearchParams(location.search);
  var loopback = /^(localhost|127\.0\.0\.1|\[::1\])$/.test(location.hostname);

  function showScreen(id, title, text) {
    ['loading', 'fatal'].forEach(function (s) { $(s).style.display = 'none'; });
    if (title !== undefined) { $(id + '-title').textContent = title; $(id + '-text').textContent = text; }
    $(id).style.display = 'flex';
  }
  function fatal(title, text) { showScreen('fatal', title, text); console.error(title + ': ' + text); }
  var notices = [];
  function notice(text) {
    if (notices.indexOf(text) >= 0) return;
    notices.push(text);
    console.warn('notice: ' + text);
    $('notice-text').textContent = text;
    $('notice').style.display = 'flex';
  }
  $('notice-close').addEventListener('click', function () { $('notice').style.display = 'none'; });

  // No WebGL 2: say so in words, not with a blank canvas.
  var probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    fatal('Stuntline cannot start here',
      'This browser has no WebGL 2, which the game needs to draw its 3D world. Open the page in a recent ' +
      'Chrome, Firefox, Safari or Edge, or turn on hardware acceleration.');
    return;
  }
  var lose = probe.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  if (typeof WebAssembly !== 'object') {
    fatal('Stuntline cannot start here', 'This browser cannot run WebAssembly. Open the page in a recent browser.');
    return;
  }

  // Options and an automation script from the address are for the browser tests on this machine only:
  // a link from elsewhere must not be able to change what the game does with the player's progress.
  var args = [];
  var script = '';
  if (loopback) {
    args = (query.get('args') || '').split(' ').filter(Boolean);
    script = query.get('script') || '';
  }
  args.push('--data-dir', '/save');
  if (script) args.push('--script', '/page.script');
  // A shared track's link (...#track=CODE) plays that track, from any address: the game judges the
  // code and says so when it cannot read it (one longer than any code is cut where the game refuses
  // it anyway). Another link opened in this tab starts the game on its track.
  var link = /(?:^#|&)track=([^&]*)/.exec(location.hash);
  if (link) args.push('--track-link', link[1].slice(0, 8193));
  window.addEventListener('hashchange', function () {
    if (/(?:^#|&)track=/.test(location.hash)) location.reload();
  });

  var started = false;
  var storage = { ok: true, busy: false, again: false };

  // Copies the in-memory data folder to IndexedDB; one copy at a time, the last request always honoured.
  function flush(done) {
    if (!storage.ok) { if (done) done(false); return; }
    if (storage.busy) { storage.again = true; if (done) storage.waiters.push(done); return; }
    storage.busy = true;
    storage.waiters = done ? [done] : [];
    FS.syncfs(false, function (err) {
      storage.busy = false;
      var waiters = storage.waiters;
      if (err) {
        console.warn('saving to IndexedDB failed: ' + err);
        notice(/quota/i.test(String(err && (err.name || err.message) || err))
          ? 'The browser\'s storage is full: new progress cannot be kept until space is freed.'
          : 'Progress could not be saved in this browser. The last saved progress is kept.');
      }
      if (storage.again) { storage.again = false; flush(); }
      waiters.forEach(function (w) { w(!err); });
    });
  }

  var Module = window.Module = {
    canvas: $('canvas'),
    arguments: args,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (t) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(t);
      if (m) $('bar').firstElementChild.style.width = Math.round(100 * m[1] / m[2]) + '%';
    },
    monitorRunDependencies: function () {},
    // Called by the game after every durable write to its data folder (storage_sync_web.cpp).
    storageWritten: function () {
      flush();
      keepStorage();
    },
    preRun: [function () {
      if (script) FS.writeFile('/page.script', script);
      FS.mkdir('/save');
      var mounted = false;
      try {
        if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
        FS.mount(IDBFS, {}, '/save');
        mounted = true;
      } catch (e) {
        console.warn('IndexedDB cannot be used: ' + e);
      }
      if (!mounted) { storageUnavailable(); Module.holdsDataFolder = true; return; }
      Module.addRunDependency('saves');
      // The saves are read only once this tab is the one that plays (one_tab.js).
      oneTab.hold(function () {
        Module.holdsDataFolder = true;
        FS.syncfs(true, function (err) {
          if (err) {
            console.warn('reading saves from IndexedDB failed: ' + err);
            storageUnavailable();
          }
          Module.removeRunDependency('saves');
        });
      }, handOver);
    }],
    onRuntimeInitialized: function () {
      started = Module.started = true;
      $('loading').style.display = 'none';
      document.body.classList.add('running');
      sendSafeArea();
      followOrientation();
      startMotion();
      resumeSound();
      offerHomeScreen();
    },
    // The game could not open its window or its WebGL 2 context (web_runner.cpp).
    gameFailed: function () {
      fatal('Stuntline cannot start here', 'The browser would not give the game a WebGL 2 drawing surface. ' +
        'Turn on hardware acceleration or open the page in another browser.');
    },
    onAbort: function (what) {
      fatal('Stuntline stopped', 'Something went wrong (' + what + '). Reload the page to play on; saved ' +
        'progress is kept.');
    },
  };

  // Another tab plays on: the game saves and stops, the saves go to IndexedDB, and nothing is written
  // after that (a game that has not started yet never starts).
  function handOver(done) {
    Module.holdsDataFolder = false;
    if (!started) { storage.ok = false; done(); return; }
    setStopped(true);
    Module._web_hand_over();
    started = false;
    flush(function () { storage.ok = false; done(); });
  }

  function storageUnavailable() {
    storage.ok = false;
    notice('This browser is not keeping saved data (private mode or blocked storage): progress will be ' +
      'lost when the page closes.');
  }

  // --- Hidden page, portrait phone: the game stands still and falls silent. ---
  var stopped = false;
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function setStopped(stop) {
    if (!started || stop === stopped) return;
    stopped = stop;
    Module._web_set_hidden(stop ? 1 : 0);
    var ctx = audioContext();
    if (stop) {
      Module.pauseMainLoop();
      if (ctx && ctx.state === 'running') ctx.suspend();
      letScreenDim();
      flush();
    } else {
      Module.resumeMainLoop();
      resumeSound();
      takeWakeLock();
    }
  }
  var portrait = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  function followOrientation() { setStopped(document.hidden || portrait.matches); }
  document.addEventListener('visibilitychange', followOrientation);
  if (portrait.addEventListener) portrait.addEventListener('change', followOrientation);
  window.addEventListener('pagehide', function () {
    if (started) Module._web_save_now();
    flush();
  });

  // --- Notches: the safe area's insets (CSS env(), which follows the phone's rotation) go to the
  // game, which keeps its controls inside them. Each inset is the size of a probe of its own, so a
  // change of any one (the notch moving to the other side on a half turn) is seen. ---
  var insetProbes = ['left', 'top', 'right', 'bottom'].map(function (side) { return $('inset-' + side); });
  function sendSafeArea() {
    if (!started) return;
    var r = insetProbes.map(function (p) { return p.getBoundingClientRect(); });
    Module._web_set_safe_area(r[0].width, r[1].height, r[2].width, r[3].height);
  }
  if (typeof ResizeObserver === 'function') {
    var watch = new ResizeObserver(sendSafeArea);
    insetProbes.forEach(function (p) { watch.observe(p); });
  }
  window.addEventListener('resize', sendSafeArea);
  window.addEventListener('orientationchange', sendSafeArea);
  if (screen.orientation && screen.orientation.addEventListener) screen.orientation.addEventListener('change', sendSafeArea);

  // --- Sound: started by the first touch (autoplay rules), and started again whenever it stops while
  // the game should sound: the page shown again, or an interruption (a call, an alarm; iOS reports
  // "interrupted"). Where the browser starts it only from inside a touch (iOS), the next touch does. ---
  var userActivated = false;
  function resumeSound() {
    var ctx = audioContext();
    watchSound(ctx);
    if (!ctx || ctx.state === 'running' || ctx.state === 'closed' || !started || stopped || !userActivated) return;
    var resumed = ctx.resume();
    if (resumed && resumed.catch) resumed.catch(function () {});  // the next touch tries again
  }
  function watchSound(ctx) {
    if (!ctx || ctx.stuntlineWatched) return;
    ctx.stuntlineWatched = true;
    ctx.addEventListener('statechange', function () { if (ctx.state !== 'running') resumeSound(); });
  }

  // --- The screen stays on while the player drives: the game says when (screen_awake.cpp). The
  // browser lets the lock go while the page is hidden; it is taken again when the page is shown. ---
  var wake = { wanted: false, lock: null, asking: false };
  function takeWakeLock() {
    if (!wake.wanted || wake.lock || wake.asking || stopped || !navigator.wakeLock) return;
    wake.asking = true;
    navigator.wakeLock.request('screen').then(function (lock) {
      wake.asking = false;
      if (!wake.wanted || stopped) { lock.release(); return; }
      wake.lock = lock;
      lock.addEventListener('release', function () { if (wake.lock === lock) wake.lock = null; });
    }).catch(function (e) {
      wake.asking = false;
      console.warn('the screen may dim while driving: ' + e);
    });
  }
  function letScreenDim() {
    var lock = wake.lock;
    wake.lock = null;
    if (lock) lock.release().catch(function () {});
  }
  Module.keepScreenAwake = function (on) {
    wake.wanted = !!on;
    if (on) takeWakeLock(); else letScreenDim();
  };

  // --- After the first save, the browser is asked to keep the saves for good, so that it does not
  // clear them when space runs short. ---
  var persistAsked = false;
  function keepStorage() {
    if (persistAsked || !storage.ok || !navigator.storage || !navigator.storage.persist) return;
    persistAsked = true;
    navigator.storage.persisted().then(function (kept) {
      return kept || navigator.storage.persist();
    }).then(function (kept) {
      if (!kept) console.warn('the browser may clear saved progress when it runs short of space');
    }).catch(function () {});
  }

  // --- iOS has no install prompt: once, a hint says how to put the game on the Home Screen (where it
  // opens full screen and plays offline). ---
  var HOME_HINT = 'stuntline-home-screen-hint';
  function offerHomeScreen() {
    var ios = /iPad|iPhone|iPod/.test(navigator.userAgent) ||
      (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
    var installed = navigator.standalone === true ||
      window.matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches;
    if (!ios || installed) return;
    try {
      if (localStorage.getItem(HOME_HINT)) return;
      localStorage.setItem(HOME_HINT, String(Date.now()));
    } catch (e) {
      return;  // nowhere to remember it: better never than every time
    }
    $('hint').style.display = 'flex';
    setTimeout(function () { $('hint').style.display = 'none'; }, 15000);
  }
  $('hint-close').addEventListener('click', function () { $('hint').style.display = 'none'; });

  // --- First touch: sound (autoplay rules), fullscreen and landscape where the browser allows them. ---
  function onUserGesture(e) {
    userActivated = true;
    resumeSound();
    if (e.type === 'touchend' && !document.fullscreenElement && document.documentElement.requestFullscreen &&
        !onUserGesture.triedFullscreen) {
      onUserGesture.triedFullscreen = true;
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
    }
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (t) { document.addEventListener(t, onUserGesture, true); });
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });

  // --- Tilt: devicemotion, turned from the device's axes to the screen's. ---
  var TILT_WAITING = 2, TILT_MISSING = 3, TILT_DENIED = 4;
  var motionSeen = false;
  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  }
  function onMotion(e) {
    var a = e.accelerationIncludingGravity;
    if (!started || !a || a.x === null || a.y === null || a.z === null) return;
    motionSeen = true;
    // The sensor reports the force holding the device up; gravity is its opposite, in g.
    var gx = -a.x / 9.81, gy = -a.y / 9.81, gz = -a.z / 9.81;
    var r = screenAngle() * Math.PI / 180, c = Math.cos(r), s = Math.sin(r);
    Module._web_set_motion(gx * c - gy * s, gx * s + gy * c, gz);
  }
  function listenMotion() {
    window.addEventListener('devicemotion', onMotion);
    setTimeout(function () { if (!motionSeen) Module._web_set_motion_state(TILT_MISSING); }, 2500);
  }
  var needsPermission = typeof DeviceMotionEvent !== 'undefined' &&
    typeof DeviceMotionEvent.requestPermission === 'function';
  function startMotion() {
    if (typeof DeviceMotionEvent === 'undefined') { Module._web_set_motion_state(TILT_MISSING); return; }
    Module._web_set_motion_state(TILT_WAITING);
    if (!needsPermission) listenMotion();
  }
  // Where the browser asks permission, it asks from inside the tap on the tilt button: the game tells
  // the page where those buttons are (Module.motionAreas, fractions of the canvas).
  document.addEventListener('touchend', function (e) {
    if (!needsPermission || !started || !Module.motionAreas || !Module.motionAreas.length) return;
    var box = $('canvas').getBoundingClientRect();
    var t = e.changedTouches[0];
    var x = (t.clientX - box.left) / box.width, y = (t.clientY - box.top) / box.height;
    var hit = Module.motionAreas.some(function (r) { return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]; });
    if (!hit) return;
    needsPermission = false;
    DeviceMotionEvent.requestPermission().then(function (answer) {
      if (answer === 'granted') listenMotion();
      else Module._web_set_motion_state(TILT_DENIED);
    }).catch(function () { Module._web_set_motion_state(TILT_DENIED); });
  }, true);

  // --- Installable, and offline after the first visit (secure pages only: https or this machine). ---
  if ('serviceWorker' in navigator && (location.protocol === 'https:' || loopback) && !query.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy: ' + e); });
  }

  var tag = document.createElement('script');
  tag.src = 'index.js';
  tag.async = true;
  tag.onerror = function () {
    fatal('Stuntline could not be loaded', 'The game\'s files did not arrive. Check the connection and reload.');
  };
  document.body.appendChild(tag);
})();
