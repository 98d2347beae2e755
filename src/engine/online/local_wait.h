// Waiting in a local event loop, as the controls and the message windows do. Once the application
// is ending (QCoreApplication::exit), no event loop runs any more: a wait that goes on would spin
// for ever without an event, so every wait asks whether its loop ran and gives up when it did not.
#pragma once

class QEventLoop;

// Runs the loop until it quits. False when it could not run because the application is ending.
bool RunLocalLoop(QEventLoop& loop);

// Lets events run for the time given; false as RunLocalLoop.
bool PauseWithEvents(int milliseconds);
