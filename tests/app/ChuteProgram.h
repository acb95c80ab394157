#pragma once

// The `chute` program run in the test's process, as its command line would run it.

#include "app/chute/ChuteOptions.h"
#include "app/chute/ChuteRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Testing {

struct ChuteOutput {
    int status = 0;
    std::string out;
    std::string err;

    // The lines printed on `out`.
    std::vector<std::string> lines() const {
        std::vector<std::string> all;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            all.push_back(line);
        }
        return all;
    }
};

inline ChuteOutput RunChute(const std::vector<const char*>& arguments) {
    Chute::ChuteOptions options;
    std::string error;
    EXPECT_TRUE(Chute::ParseOptions(arguments, options, error)) << error;
    std::ostringstream out;
    std::ostringstream err;
    ChuteOutput result;
    result.status = Chute::Run(options, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

} // namespace Testing
