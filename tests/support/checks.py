"""What the Python checks share: a check that says what failed, and the line that closes a run."""


class Checks:
    def __init__(self):
        self.passed = 0
        self.failures = []

    def expect(self, label, ok, detail=""):
        """Counts the check; prints its label, and the detail, if it failed. Returns ok."""
        if ok:
            self.passed += 1
        else:
            self.failures.append(label)
            print("FAIL %s%s" % (label, ("\n  " + detail) if detail else ""))
        return ok

    def close(self):
        """Prints "N passed, N failed"; returns the exit status."""
        print("%d passed, %d failed" % (self.passed, len(self.failures)))
        return 1 if self.failures else 0
