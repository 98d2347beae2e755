// A signal ends the program within a second whatever it is doing: here a call that never returns to
// the event loop, as a read of a named pipe would be.
#include "screensaver/termination.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

TEST(QuitOnTermination, EndsTheProgramWithinASecondWhenItsLoopDoesNotRun) {
  int ready[2];
  int never[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(never), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    QuitOnTermination termination;
    const char byte = 1;
    if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
    char got = 0;
    // Blocks for good: nothing is ever written to the pipe, and the signal's handler restarts it.
    for (;;)
      if (::read(never[0], &got, 1) == 0) ::_exit(4);
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  QElapsedTimer clock;
  clock.start();
  ASSERT_EQ(::kill(child, SIGTERM), 0);
  int status = 0;
  pid_t done = 0;
  while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && clock.elapsed() < 5000) ::usleep(5000);
  const qint64 took = clock.elapsed();
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  ASSERT_EQ(done, child) << "still running 5 s after SIGTERM";
  EXPECT_LT(took, 1000);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ::close(ready[0]);
  ::close(never[0]);
  ::close(never[1]);
}
