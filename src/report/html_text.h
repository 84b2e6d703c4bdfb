// Outside text made safe for the status page: HTML escaping of names, authors and warrior lines,
// and percent-encoding of link targets.
#pragma once

#include <string>
#include <string_view>

namespace tessaro {

// & < > and " as &amp; &lt; &gt; and &quot;; every other byte as it is.
std::string escapeHtml(std::string_view text);

// A file name as a link target: every byte but letters, digits, "-", ".", "_", "~" and "/" as
// %XX, and a leading "/" as well, so that the target is a path on the page's own site and
// neither a blank, a quote nor a scheme such as "javascript:" can change what the link does.
std::string percentEncodePath(std::string_view name);

}  // namespace tessaro
