// The page's tick wait: Asyncify sleeps until the page's clock reads the
// deadline (milliseconds of performance.now()). A prioritised task where the
// browser has them: plain timers nested as deeply as a game loop's are held
// back to a 4 ms minimum, a large part of a 6.9 ms tick. The runtime is kept
// alive across the wait and the resumed game runs as a user callback, so that
// its end (main returning) ends the runtime as emscripten_sleep's would.
mergeInto(LibraryManager.library, {
  page_sleep_until__deps: ['$callUserCallback', '$runtimeKeepalivePush', '$runtimeKeepalivePop'],
  page_sleep_until: function(deadline) {
    Asyncify.handleSleep(function(wakeUp) {
      var ms = Math.max(0, deadline - performance.now());
      var resume = function() {
        runtimeKeepalivePop();
        callUserCallback(wakeUp);
      };
      runtimeKeepalivePush();
      if (typeof scheduler !== 'undefined' && scheduler.postTask) {
        scheduler.postTask(resume, {delay: ms, priority: 'user-blocking'});
      } else {
        setTimeout(resume, ms);
      }
    });
  },
});
