/*
 * Encodes a form for posting and names the matching content type. Both `ContentType` and `Body`
 * work everything out anew from the fields, including the encoding and the boundary. They
 * therefore agree only if no field is added between the two calls.
 */
#include "platform/net/web_form.h"

#include <algorithm>

#include "platform/core/text.h"

namespace platform {
namespace {

/// Keeps a name inside its quotes and its line, the way browsers do.
std::string EscapeForPartHeader(std::string_view text) {
    return Replace(Replace(Replace(text, "\"", "%22"), "\r", "%0D"), "\n", "%0A");
}

}  // namespace

void WebForm::AddField(std::string_view name, std::string_view value) {
    fields_.push_back({std::string(name), std::string(value)});
}

void WebForm::AddFile(std::string_view name, std::string_view bytes, std::string_view fileName,
                      std::string_view contentType) {
    // One file is enough to switch the whole form to multipart, its plain fields included.
    fields_.push_back({std::string(name), std::string(bytes), true, std::string(fileName), std::string(contentType)});
}

std::string WebForm::ContentType() const {
    return IsMultipart() ? "multipart/form-data; boundary=" + Boundary() : "application/x-www-form-urlencoded";
}

std::string WebForm::Body() const { return IsMultipart() ? MultipartBody() : UrlEncodedBody(); }

bool WebForm::IsMultipart() const { return std::ranges::any_of(fields_, &Field::isFile); }

std::string WebForm::Boundary() const {
    // Counted rather than drawn, so that posting a form does not disturb the run's random numbers.
    for (int attempt = 0;; ++attempt) {
        std::string boundary = fmt::format("KalderFormBoundary{:08}", attempt);
        const auto holdsIt = [&](const Field& field) { return field.value.find(boundary) != std::string::npos; };
        // A value that held the boundary would end its part early. If one contains the candidate
        // ending in 00000000, the next, ending in 00000001, is tried.
        if (std::ranges::none_of(fields_, holdsIt)) return boundary;
    }
}

std::string WebForm::UrlEncodedBody() const {
    std::string body;
    for (const Field& field : fields_) {
        // An empty body marks the first pair, since even a nameless, empty field adds "=". Fields
        // a=1 and an empty b give "a=1&b=".
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", UrlEscape(field.name, UrlSpace::Plus),
                            UrlEscape(field.value, UrlSpace::Plus));
    }
    return body;
}

std::string WebForm::MultipartBody() const {
    const std::string boundary = Boundary();
    std::string body;
    for (const Field& field : fields_) {
        body += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", boundary,
                            EscapeForPartHeader(field.name));
        if (field.isFile) {
            body += fmt::format("; filename=\"{}\"\r\nContent-Type: {}", EscapeForPartHeader(field.fileName),
                                EscapeForPartHeader(field.contentType));
        }
        // The blank line ends the part's headers. The value follows unescaped, and the line break
        // after it belongs to the next delimiter, not to the value.
        body += "\r\n\r\n" + field.value + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

}  // namespace platform
