#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "framework/utils/RandomSource.h"

namespace velmar {

struct ArrayUtils {
    // Fisher-Yates from the end, in place; returns the same array.
    template <class T>
    static std::vector<T>& shuffle(std::vector<T>& array) {
        std::size_t i = array.size();
        while (i > 1) {
            auto j = static_cast<std::size_t>(std::floor(random01() * static_cast<double>(i)));
            if (j >= i) j = i - 1;
            --i;
            std::swap(array[j], array[i]);
        }
        return array;
    }
};

}  // namespace velmar
