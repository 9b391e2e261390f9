// The hall of fame shared by every tab of the page. The game saves under
// the browser's own lock (the Web Locks API): with it held, the table is
// brought in from the browser's storage as another tab left it, the game
// merges its own results into it and writes it back (the write reaches the
// storage before the lock is given up). A tab that saved tells the others,
// which bring the table in, under the lock, for their next look at it.
/* exported voidwayHallLock */
const voidwayHallLock = (() => {
  const NAME = 'voidway-hall';
  // The game's own failure codes (facts.js): the lock held too long, none.
  const LOCK_BUSY = voidwayFacts.lockBusy;
  const NO_LOCKS = voidwayFacts.noLocks;
  const WAIT_MS = 5000;
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(NAME) : null;
  let release = null;
  let bringIn = async () => {};

  // `populate` brings the storage's files into the game's file system.
  function attach(populate) {
    bringIn = populate;
    if (channel && navigator.locks) {
      channel.onmessage = () => {
        navigator.locks.request(NAME, () => bringIn().catch(() => {}));
      };
    }
  }

  // Resolves with 0 once the lock is held and the table brought in, or with
  // the reason the game saves without it.
  function lock() {
    if (!navigator.locks) return Promise.resolve(NO_LOCKS);
    return new Promise((resolve) => {
      const controller = new AbortController();
      const timer = setTimeout(() => controller.abort(), WAIT_MS);
      navigator.locks.request(NAME, { signal: controller.signal }, () => {
        clearTimeout(timer);
        return new Promise((done) => {
          release = done;
          bringIn().catch(() => {}).then(() => resolve(0));
        });
      }).catch(() => resolve(LOCK_BUSY));
    });
  }

  function unlock() {
    if (!release) return;
    release();
    release = null;
    if (channel) channel.postMessage('saved');
  }

  return { attach, lock, unlock };
})();
