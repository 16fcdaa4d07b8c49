/*
 * Margin and rectangle arithmetic on the values passed in, with no state kept between calls.
 */
#include "shell/WindowFrames.h"

namespace velmo {

QMargins effectiveFrameMargins(const QMargins &own, const QMargins &framed)
{
    return own.isNull() ? framed : own;
}

QRect clientRectOfFrame(const QRect &frame, const QMargins &margins)
{
    return frame.marginsRemoved(margins);
}

std::optional<QRect> dockedFrame(const QRect &mainFrame, const QRect &workArea, bool keepHeight,
                                 int frameHeight)
{
    int wysokosc = frameHeight;
    // QRect::bottom() is the last row inside the rectangle, so bottoms of 1039 and 299 leave 740
    // rows, 300 to 1039.
    if (!keepHeight && workArea.isValid())
        wysokosc = workArea.bottom() - mainFrame.bottom();
    if (wysokosc < 200)
        return std::nullopt;
    return QRect(mainFrame.left(), mainFrame.bottom() + 1, mainFrame.width(), wysokosc);
}

} // namespace velmo
