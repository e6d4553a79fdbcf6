# Loaded by Orca from the test's private preferences folder.
#
# Orca writes its debug log through a buffered file it never flushes, so a
# test that reads what was spoken while Orca runs would see nothing until
# Orca ends. Each line is flushed here as it is written; the log keeps the
# information level (SPEECH OUTPUT lines and the events behind them) rather
# than everything.
import orca.debug as _debug

_debug.debugLevel = _debug.LEVEL_INFO
_println = _debug.println


def _println_flushed(level, text="", timestamp=False):
    _println(level, text, timestamp)
    if _debug.debugFile:
        try:
            _debug.debugFile.flush()
        except Exception:
            pass


_debug.println = _println_flushed
