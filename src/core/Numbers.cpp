#include "core/Numbers.h"

namespace velmo {

namespace {

template <class Text>
std::optional<std::int32_t> parseIntImpl(const Text &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto at = [&](qsizetype k) -> char16_t { return text[k]; };
    while (i < n && (at(i) == u' ' || at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (at(i) == u'+' || at(i) == u'-')) {
        negative = at(i) == u'-';
        ++i;
    }
    if (i >= n)
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

struct Utf16Text
{
    QStringView v;
    qsizetype size() const { return v.size(); }
    char16_t operator[](qsizetype k) const { return v[k].unicode(); }
};

struct ByteText
{
    QByteArrayView v;
    qsizetype size() const { return v.size(); }
    char16_t operator[](qsizetype k) const { return static_cast<unsigned char>(v[k]); }
};

} // namespace

std::optional<std::int32_t> parseInt32(QStringView text) { return parseIntImpl(Utf16Text{text}); }
std::optional<std::int32_t> parseInt32(QByteArrayView text) { return parseIntImpl(ByteText{text}); }

} // namespace velmo
