#include "scrolling_banner.h"

#include "banner_label.h"
#include "link_activation.h"
#include "window_platform.h"

#include <QTimer>

namespace ptquery {

namespace {

constexpr FontSpec kBannerFont{Face::Kai, 12};

} // namespace

ScrollingBanner::ScrollingBanner(const BannerLayout &layout, QWidget *window)
    : QWidget(window), Label10(new BannerLabel(QString::fromUtf8(layout.text), this)),
      Timer1(new QTimer(this)), motion_(layout.restartInset)
{
    setObjectName(QStringLiteral("Picture2"));
    setGeometry(twipsRect(layout.left, layout.top, layout.width, layout.height));
    setAutoFillBackground(true);

    Label10->setObjectName(QStringLiteral("Label10"));
    // Before anything names it, so that a screen reader never finds it as
    // anything but what it is.
    if (layout.opensLink)
        LinkActivation::make(this);
    // Named by the line it scrolls.
    setAccessibleName(Label10->text());
    Label10->setGeometry(twipsRect(0, 0, layout.labelWidth, layout.height));
    Label10->setFont(layoutFont(kBannerFont));
    setTextColor(Label10, bgr::kRed);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    connect(Timer1, &QTimer::timeout, this, &ScrollingBanner::Timer1_Timer);
    Timer1->start();
}

void ScrollingBanner::stop()
{
    Timer1->stop();
}

void ScrollingBanner::Timer1_Timer()
{
    // The widths are read at every tick: the label's place and each restart
    // go by them as they are.
    const auto labelWidth = static_cast<float>(Label10->widthTwips());
    const auto stripWidth = static_cast<float>(pixelsToTwips(width()));
    Label10->setLeftTwips(motion_.tick(labelWidth, stripWidth));
}

} // namespace ptquery
