#include "console/input.h"

#include "console/digits.h"
#include "console/readsome.h"

namespace console {

int Input::get() {
    while (pos_ == len_) {
        if (ended_)
            return nomorebytes;
        ssize_t n = readsome(fd_, buf_.data(), buf_.size());
        if (n <= 0) {
            ended_ = true;
            return nomorebytes;
        }
        pos_ = 0;
        len_ = static_cast<std::size_t>(n);
    }
    return buf_[pos_++];
}

} // namespace console
