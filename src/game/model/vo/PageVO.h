#pragma once

#include "model/vo/ValueObject.h"
#include "platform/io/Json.h"

namespace velmar {

// A page for the page container: the kind of page to create and its data.
class PageVO : public ValueObject {
public:
    explicit PageVO(Text pageClass = {}, vp::Json pageData = nullptr)
        : pageClass(std::move(pageClass)), pageData(std::move(pageData)) {
        if (this->pageData.is_null() || this->pageData == vp::Json(false)) this->pageData = vp::Json::object();
    }

    Text pageClass;
    vp::Json pageData;

    const char* className() const override { return "PageVO"; }
    std::vector<Field> fields() const override {
        return {field("pageClass", pageClass), {"pageData", "object", vp::json::write(pageData)}};
    }
};

}  // namespace velmar
