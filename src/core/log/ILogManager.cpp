/*
 * Turns a call site into the member name, file and line that the four-argument Log takes. The name
 * is cut from the function signature as a view, without copying.
 */
#include "core/log/ILogManager.h"

namespace Orvane {

void ILogManager::Log(std::string_view message, std::source_location caller) {
    Log(message, Internal::MemberNameOf(caller.function_name()), caller.file_name(), static_cast<int>(caller.line()));
}

namespace Internal {

std::string_view MemberNameOf(std::string_view signature) {
    // The qualified name ends at the first '(' outside template arguments.
    int depth = 0;
    // A signature without a parameter list is used to its end.
    std::size_t end = signature.size();
    for (std::size_t i = 0; i < signature.size(); ++i) {
        const char c = signature[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (c == '(' && depth == 0) {
            end = i;
            break;
        }
    }
    std::string_view name = signature.substr(0, end);
    // Drop template arguments of the member itself.
    if (!name.empty() && name.back() == '>') {
        int nested = 0;
        // Walks back to the '<' matching the final '>': "Get<A<B>>" counts 1, 2, 1, 0 and leaves
        // "Get".
        for (std::size_t i = name.size(); i-- > 0;) {
            if (name[i] == '>') {
                ++nested;
            } else if (name[i] == '<' && --nested == 0) {
                name = name.substr(0, i);
                break;
            }
        }
    }
    // Matches either ':' or a space, so both "void OnClick" and "App::OnClick" give "OnClick".
    const std::size_t start = name.find_last_of(": ");
    return start == std::string_view::npos ? name : name.substr(start + 1);
}

}  // namespace Internal
}  // namespace Orvane
