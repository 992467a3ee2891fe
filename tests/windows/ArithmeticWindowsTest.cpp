// Filled in with the window's tests.
