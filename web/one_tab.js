// One tab plays at a time. Two tabs on the same saves would each write their own progress over the
// other's, and the purchases with it. The tab that plays holds a Web Lock; where the browser has none
// (a page over plain HTTP from another machine) the tabs settle it over a broadcast channel instead.
// A tab that finds the game playing elsewhere waits, and after a moment says "Stuntline is open in
// another tab" with a button to play here: that asks the playing tab to save, stop and let go (the
// page's hand-over), and this one starts once it has. The tab that let go says so, with the same
// button to take the game back.
(function () {
  'use strict';
  var NAME = 'stuntline-saves';
  var TAKE_BACK = 'stuntline-play-here';  // sessionStorage: this tab reloaded to take the game back
  var ASK_MS = 400, SCREEN_AFTER_MS = 500;
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(NAME) : null;
  var locks = navigator.locks;
  var me = Math.random();
  var state = 'starting';  // starting, asking, waiting, playing, handing, gone
  var letGo = function () {};
  var start, handOver, view;

  function show(title, text, button, onButton) {
    if (!view) {
      view = document.createElement('div');
      view.id = 'elsewhere';
      view.className = 'screen';
      view.style.display = 'flex';
      view.innerHTML = '<h1></h1><p></p><button type="button"></button>';
      document.body.appendChild(view);
    }
    view.querySelector('h1').textContent = title;
    view.querySelector('p').textContent = text;
    var b = view.querySelector('button');
    b.textContent = button;
    b.style.display = onButton ? '' : 'none';
    b.onclick = onButton;
  }

  function waiting() {
    if (state === 'playing' || state === 'handing') return;
    show('Stuntline is open in another tab', 'One tab plays at a time, so that no progress or purchase is lost.',
      'Play here', channel ? function () {
      show('Stuntline is open in another tab', 'Waiting for the other tab to save…', '', null);
      channel.postMessage({ type: 'play-here' });
      if (!locks) ask();  // the other tab may have gone without a word
    } : null);
  }

  function play() {
    state = 'playing';
    if (view) { view.remove(); view = null; }
    start();
  }

  function gone() {
    state = 'gone';
    letGo();
    if (!locks && channel) channel.postMessage({ type: 'released' });
    show('Stuntline went on in another tab', 'Your progress is saved and carries on there.', 'Play here',
      function () {
        sessionStorage.setItem(TAKE_BACK, '1');
        location.reload();
      });
  }

  // Without Web Locks: a tab asks who plays; the playing one (or one handing over) answers, and of two
  // tabs asking at once the one with the lower number goes first.
  function ask() {
    state = 'asking';
    channel.postMessage({ type: 'who', id: me });
    setTimeout(function () { if (state === 'asking') play(); }, ASK_MS);
  }

  function heard(e) {
    var m = e.data || {};
    if (m.type === 'play-here' && state === 'playing') {
      state = 'handing';
      handOver(gone);
    } else if (m.type === 'who') {
      if (state === 'playing' || state === 'handing' || (state === 'asking' && me < m.id)) {
        channel.postMessage({ type: 'mine' });
      } else if (state === 'asking') {
        // A tab with the lower number asks too: it goes first, whether or not our question reached it.
        state = 'waiting';
        waiting();
      }
    } else if (m.type === 'mine' && state === 'asking') {
      state = 'waiting';
      waiting();
    } else if (m.type === 'released' && state === 'waiting' && !locks) {
      ask();
    }
  }

  window.oneTab = {
    // Calls `onHeld` once this tab may write the saves. `onHandOver(done)` is the page's part of
    // letting go: save, stop the game, store the saves, then call `done`.
    hold: function (onHeld, onHandOver) {
      start = onHeld;
      handOver = onHandOver;
      if (channel) channel.onmessage = heard;
      if (sessionStorage.getItem(TAKE_BACK)) {
        sessionStorage.removeItem(TAKE_BACK);
        if (channel) channel.postMessage({ type: 'play-here' });
      }
      if (locks) {
        state = 'waiting';
        var later = setTimeout(waiting, SCREEN_AFTER_MS);
        locks.request(NAME, function () {
          clearTimeout(later);
          play();
          return new Promise(function (resolve) { letGo = resolve; });
        });
      } else if (channel) {
        ask();
      } else {
        play();
      }
    },
  };
})();
