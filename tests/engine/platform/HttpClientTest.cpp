// The HTTP client: every request answers once, on the main loop, whatever the
// network does.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlHttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "support/StandInServer.h"

namespace {

using namespace std::chrono_literals;

// Runs the main loop's posted work until `done` holds or `limit` of real time passes.
template <class Pred>
bool PumpUntil(Pred done, std::chrono::milliseconds limit = 5s) {
  // The steady clock is unaffected by changes to the system time.
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < until) {
    // Callbacks run in here, on the calling thread, so the tests read and write their counters
    // without a lock.
    eng::MainThreadQueue::Instance().RunPosted();
    std::this_thread::sleep_for(1ms);
  }
  // Asked once more, so that work done in the last round before the limit still counts. A
  // condition that is always false turns the function into a plain wait that keeps the main loop
  // running.
  return done();
}

eng::HttpRequest Get(const std::string& url, double timeout) {
  eng::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = timeout;
  return request;
}

// Calls are counted, not flagged, so that a second answer to the same request shows up.
struct Outcome {
  int calls = 0;
  eng::HttpResponse response;
  std::thread::id thread;
};

// The callback holds a reference, so the outcome must stay alive until the callback has run or can
// no longer run.
eng::HttpCallback Record(Outcome& outcome) {
  return [&outcome](eng::HttpResponse response) {
    ++outcome.calls;
    outcome.response = std::move(response);
    outcome.thread = std::this_thread::get_id();
  };
}

TEST(HttpClient, AnAnswerArrivesOnceOnTheMainLoopWithStatusAndBody) {
  // The reply depends on what arrived: the 7 bytes of {"a":1} come back as {"echo":7}, which is
  // itself 10 bytes long, the number the digest must hold.
  StandInServer server([](const StandInServer::Request& r) {
    return StandInServer::Reply{r.method == "POST" ? 201 : 200,
                                "{\"echo\":" + std::to_string(r.body.size()) + "}"};
  });
  eng::CurlHttpClient http;
  Outcome outcome;
  eng::HttpRequest request = Get(server.Url() + "/x", 5);
  request.method = "POST";
  request.headers = {"Content-Type: application/json"};
  request.body = "{\"a\":1}";
  std::thread::id digestedOn;
  // Written on another thread and read by the test only after the callback has run. The result
  // travels as a pointer to void, so the reader must cast it back to the same type, const size_t.
  request.digest = [&digestedOn](eng::HttpResponse& r) -> std::shared_ptr<const void> {
    digestedOn = std::this_thread::get_id();
    return std::make_shared<const size_t>(r.body.size());
  };
  http.Send(request, Record(outcome));
  // Long enough for a local answer to come in, so a count of zero shows that delivery waits for
  // the main loop and not for the network.
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(outcome.calls, 0) << "nothing runs until the main loop runs what was posted";
  ASSERT_TRUE(PumpUntil([&] { return outcome.calls > 0; }));
  EXPECT_EQ(outcome.thread, std::this_thread::get_id());
  EXPECT_EQ(outcome.response.status, 201);
  EXPECT_EQ(outcome.response.body, "{\"echo\":7}");
  EXPECT_TRUE(outcome.response.Ok());
  ASSERT_TRUE(outcome.response.digested);
  EXPECT_EQ(*std::static_pointer_cast<const size_t>(outcome.response.digested), 10u);
  EXPECT_NE(digestedOn, std::this_thread::get_id()) << "the digest ran off the main thread";
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].body, "{\"a\":1}");
  PumpUntil([] { return false; }, 300ms);  // a while longer: no second call
  EXPECT_EQ(outcome.calls, 1);
}

TEST(HttpClient, FailuresAnswerOnceWithTheReasonAndNoStatus) {
  StandInServer slow([](const StandInServer::Request&) { return StandInServer::Reply{200, "{}", 3}; });
  StandInServer stopped([](const StandInServer::Request&) { return StandInServer::Reply{}; });
  // The address is taken while the server still runs; after Stop nothing should be listening
  // there, and the connection is refused.
  const std::string stoppedUrl = stopped.Url();
  stopped.Stop();
  eng::CurlHttpClient http;
  Outcome late, refused, errorStatus;
  StandInServer failing([](const StandInServer::Request&) { return StandInServer::Reply{500, "oops"}; });
  http.Send(Get(slow.Url() + "/", 0.3), Record(late));
  http.Send(Get(stoppedUrl + "/", 2), Record(refused));
  http.Send(Get(failing.Url() + "/", 2), Record(errorStatus));
  // The three requests are under way together and may finish in any order, so the wait is for all
  // of them.
  ASSERT_TRUE(PumpUntil([&] { return late.calls && refused.calls && errorStatus.calls; }));

  EXPECT_FALSE(late.response.Answered());
  EXPECT_NE(late.response.error.find("Timeout"), std::string::npos) << late.response.error;
  EXPECT_FALSE(refused.response.Answered());
  EXPECT_EQ(refused.response.status, 0);
  EXPECT_TRUE(errorStatus.response.Answered()) << "an error status is an answer";
  EXPECT_EQ(errorStatus.response.status, 500);
  EXPECT_FALSE(errorStatus.response.Ok());
  PumpUntil([] { return false; }, 300ms);
  // Each count is already known to be at least 1, so a sum of 3 means exactly one call each.
  EXPECT_EQ(late.calls + refused.calls + errorStatus.calls, 3);
}

TEST(HttpClient, ManyRequestsAtOnceAllAnswer) {
  // The server sends back the path it was asked for, so an answer handed to the wrong callback
  // would show as a wrong number.
  StandInServer server([](const StandInServer::Request& r) { return StandInServer::Reply{200, r.target}; });
  eng::CurlHttpClient http;
  std::vector<std::string> bodies(40);
  int calls = 0;
  for (int i = 0; i < 40; ++i)
    http.Send(Get(server.Url() + "/" + std::to_string(i), 5), [&, i](eng::HttpResponse r) {
      // The index is captured by value, because the loop has moved on by the time the answer
      // comes.
      bodies[i] = r.body;
      ++calls;
    });
  ASSERT_TRUE(PumpUntil([&] { return calls == 40; }));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(bodies[i], "/" + std::to_string(i));
}

// Large answers at once wait their turn for room on the wire, and each still comes
// in whole; one past its request's own cap is dropped as a network error.
TEST(HttpClient, LargeAnswersAtOnceTakeTurnsAndArriveWhole) {
  // 3 MiB of the last character of the path: "/4" gives a body of all 4s, so a mix of two answers
  // would not compare equal.
  const auto bodyOf = [](const std::string& target) { return std::string(3u << 20, target.back()); };
  StandInServer server([&](const StandInServer::Request& r) {
    return StandInServer::Reply{200, bodyOf(r.target)};
  });
  // The client is given 1 MiB, less than a single 3 MiB body, so an answer larger than this figure
  // must still get through.
  eng::CurlHttpClient http(1u << 20);
  std::vector<eng::HttpResponse> answers(6);
  int calls = 0;
  for (int i = 0; i < 6; ++i) {
    eng::HttpRequest request = Get(server.Url() + "/" + std::to_string(i), 20);
    // The last request allows 2 MiB, which is the 2097152 in the expected error; the others allow
    // 4 MiB, enough for their 3 MiB.
    request.maxBodyBytes = i == 5 ? (2u << 20) : (4u << 20);
    http.Send(std::move(request), [&, i](eng::HttpResponse r) {
      answers[i] = std::move(r);
      ++calls;
    });
  }
  ASSERT_TRUE(PumpUntil([&] { return calls == 6; }, 30s));
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(answers[i].Ok()) << i << ": " << answers[i].error;
    // Compared inside EXPECT_TRUE so that a failure prints the size and not megabytes of text.
    EXPECT_TRUE(answers[i].body == bodyOf("/" + std::to_string(i))) << i << ": " << answers[i].body.size();
  }
  EXPECT_FALSE(answers[5].Answered());
  EXPECT_NE(answers[5].error.find("larger than 2097152 bytes"), std::string::npos) << answers[5].error;
}

TEST(HttpClient, AClientDestroyedWithRequestsOnTheWireStopsAtOnceAndCallsNothing) {
  StandInServer slow([](const StandInServer::Request&) { return StandInServer::Reply{200, "{}", 2}; });
  int calls = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    eng::CurlHttpClient http;
    http.Send(Get(slow.Url() + "/", 10), [&](eng::HttpResponse) { ++calls; });
    // Lets the request get onto the wire before the client goes out of scope.
    std::this_thread::sleep_for(100ms);
  }
  // The time includes the 100 ms above. The request itself allows 10 seconds, so a destructor that
  // waited for it to run out would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  // Runs whatever was posted before or during the destruction; the counter lives outside the
  // client's scope, so a late call would be counted.
  eng::MainThreadQueue::Instance().RunPosted();
  EXPECT_EQ(calls, 0);
}

}  // namespace
