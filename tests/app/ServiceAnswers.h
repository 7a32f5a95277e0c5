// Answers of the share-count service, the link statistics and the tweet count, shaped as
// the services give them.
#pragma once

#include <functional>
#include <string>

// The answers of the three services as they come, compact. Each figure is value(k), k being
// the line that holds it once every ":", "," and "}" is a line break.
inline std::string ShareCountAnswer(const std::function<std::string(int)>& value) {
  return "{\"StumbleUpon\":null,\"Reddit\":0,\"Facebook\":{\"commentsbox_count\":0,\"click_count\":" + value(8) +
         ",\"total_count\":" + value(10) + ",\"comment_count\":" + value(12) + ",\"like_count\":" + value(14) +
         ",\"share_count\":" + value(16) + "},\"Delicious\":" + value(19) + ",\"GooglePlusOne\":" + value(21) +
         ",\"Buzz\":" + value(23) + ",\"Twitter\":" + value(25) + ",\"Diggs\":" + value(27) +
         ",\"Pinterest\":" + value(29) + ",\"LinkedIn\":" + value(31) + "}";
}

inline std::string LinkStatAnswer(const std::function<std::string(int)>& value) {
  return "{\"data\":[{\"like_count\":" + value(2) + ",\"total_count\":" + value(4) + ",\"share_count\":" + value(6) +
         ",\"click_count\":" + value(8) + ",\"comment_count\":" + value(10) + "}]}";
}

inline std::string TweetCountAnswer(const std::function<std::string(int)>& value, const std::string& url) {
  return "{\"count\":" + value(1) + ",\"url\":\"" + url + "\"}";
}
