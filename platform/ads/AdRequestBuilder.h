#pragma once

#include <string>

#include "platform/ads/AdRequest.h"

namespace engine {

// Builds an ad request step by step; a fresh builder builds the plain request.
class AdRequestBuilder {
 public:
  AdRequestBuilder& AddTestDevice(std::string id);
  AdRequestBuilder& AddKeyword(std::string keyword);
  AdRequestBuilder& SetGender(AdGender gender);
  AdRequestBuilder& SetBirthday(AdDate date);
  AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
  AdRequestBuilder& AddExtra(std::string key, std::string value);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace engine
