#pragma once
// Nothing a test starts outlives it. The timers, polls and connections of a
// test take testScope() as their context object: it goes when the test
// ends (the test main ends it after each test, and a fixture may end it
// first, in TearDown, before the test's locals are gone), and with it every
// timer not yet run. After each test the windows it closed are deleted too
// (their deferred deletion is run), so the next test starts with none of
// them.

class QObject;

namespace testing_support {

// The context object of the running test, made at the first call.
QObject *testScope();
// Ends the running test's scope: its timers never run. A later call of
// testScope() makes a new one.
void endTestScope();
// Ends the scope and deletes the objects left for deferred deletion; the
// test main calls it after every test.
void endTest();

}  // namespace testing_support
