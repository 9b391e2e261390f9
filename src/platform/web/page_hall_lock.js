// The lock around a save of the hall of fame in the page (web/hall_lock.js):
// Asyncify sleeps until the browser grants it and the table in the
// browser's storage has been brought in, or the wait has given up.
mergeInto(LibraryManager.library, {
  page_hall_lock__deps: ['$callUserCallback', '$runtimeKeepalivePush', '$runtimeKeepalivePop'],
  page_hall_lock: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      runtimeKeepalivePush();
      voidwayHallLock.lock().then(function(result) {
        runtimeKeepalivePop();
        callUserCallback(function() { wakeUp(result); });
      });
    });
  },
});
