/*
 * Fills in an ad request step by step: each builder method changes the held request and returns
 * the builder, so calls can be chained. Keywords and test devices add up, while gender, birthday
 * and the child-directed tag keep the last value set.
 */
#include "platform/ads/AdRequest.h"

#include <algorithm>
#include <utility>

#include "platform/ads/AdRequestBuilder.h"

namespace engine {

bool AdRequest::IsTestDevice(const std::string& id) const {
  // Exact, case-sensitive match; an empty list matches no device.
  return std::find(testDevices.begin(), testDevices.end(), id) != testDevices.end();
}

AdRequestBuilder& AdRequestBuilder::AddTestDevice(std::string id) {
  request_.testDevices.push_back(std::move(id));
  return *this;
}

AdRequestBuilder& AdRequestBuilder::AddKeyword(std::string keyword) {
  request_.keywords.push_back(std::move(keyword));
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetGender(AdGender gender) {
  request_.gender = gender;
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetBirthday(AdDate date) {
  request_.birthday = date;
  return *this;
}

AdRequestBuilder& AdRequestBuilder::TagForChildDirectedTreatment(bool childDirected) {
  request_.childDirected = childDirected;
  return *this;
}

AdRequestBuilder& AdRequestBuilder::AddExtra(std::string key, std::string value) {
  // Setting a key again replaces its earlier value.
  request_.extras[std::move(key)] = std::move(value);
  return *this;
}

}  // namespace engine
