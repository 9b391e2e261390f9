// The harness under Node writes to the real disk. Flushing a file there is
// Node's own fsync: the stock one syncs a browser file system's mount, which
// the real disk does not have.
mergeInto(LibraryManager.library, {
  fd_sync: function(fd) {
    var stream = FS.getStream(fd);
    if (!stream) return 8;
    try {
      if (stream.nfd !== undefined) require('fs').fsyncSync(stream.nfd);
    } catch (e) {
      return 29;
    }
    return 0;
  },
});
