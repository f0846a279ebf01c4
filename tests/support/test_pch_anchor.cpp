// The precompiled header every test program shares is built with this file's flags; it holds
// nothing of its own.
