// The page's wait until its next wake: Asyncify sleeps until the page's
// clock reads the deadline (milliseconds of performance.now()), or, once an
// input event has come (Module.wakeEarly), until `earliest`, the time of the
// next tick. A prioritised task where the browser has them: plain timers
// nested as deeply as a game loop's are held back to a 4 ms minimum. The
// runtime is kept alive across the wait and the resumed game runs as a user
// callback, so that its end (main returning) ends the runtime as
// emscripten_sleep's would. Each wake's lateness against its plan is kept
// for the measurements (Module.wakeLateness).
mergeInto(LibraryManager.library, {
  page_sleep_until__deps: ['$callUserCallback', '$runtimeKeepalivePush', '$runtimeKeepalivePop'],
  page_sleep_until: function(deadline, earliest) {
    Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var planned = deadline;
      var resume = function() {
        if (done) return;
        // Timers may fire a little early: a wake before its time would find
        // nothing due and only sleep again.
        if (performance.now() < planned) {
          at(planned);
          return;
        }
        done = true;
        Module.wakeEarly = null;
        var late = Module.wakeLateness;
        if (late) {
          late.push(performance.now() - planned);
          if (late.length > 100000) late.splice(0, 50000);
        }
        runtimeKeepalivePop();
        callUserCallback(wakeUp);
      };
      var at = function(t) {
        var ms = Math.max(0, Math.ceil(t - performance.now()));
        if (typeof scheduler !== 'undefined' && scheduler.postTask) {
          scheduler.postTask(resume, {delay: ms, priority: 'user-blocking'});
        } else {
          setTimeout(resume, ms);
        }
      };
      runtimeKeepalivePush();
      at(deadline);
      Module.wakeEarly = function() {
        if (done || earliest >= planned) return;
        planned = Math.max(earliest, performance.now());
        at(planned);
      };
    });
  },
});
