#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The fields of a form post, in the order they were added: URL-encoded, or multipart once it holds a file.
class WebForm {
public:
    void AddField(std::string_view name, std::string_view value);
    void AddFile(std::string_view name, std::string_view bytes, std::string_view fileName,
                 std::string_view contentType = "application/octet-stream");

    /// The value of the Content-Type header that goes with `Body`.
    std::string ContentType() const;
    std::string Body() const;

private:
    struct Field {
        std::string name;
        std::string value;
        bool isFile = false;
        std::string fileName;
        std::string contentType;
    };

    bool IsMultipart() const;
    std::string Boundary() const;
    std::string UrlEncodedBody() const;
    std::string MultipartBody() const;

    std::vector<Field> fields_;
};

}  // namespace platform
