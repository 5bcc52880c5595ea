#pragma once

#include <QLabel>
#include <QStaticText>

namespace ptquery {

// The moving label of a banner strip. Its left edge is kept in twips, which
// need not fall on a whole pixel: it is shown at the nearest device pixel, so
// the motion stays even at any screen scale. It never sizes itself to its text; the widget's right
// edge cuts a longer text off.
class BannerLabel : public QLabel {
    Q_OBJECT

public:
    explicit BannerLabel(const QString &text, QWidget *parent = nullptr);

    void setLeftTwips(float left);
    float leftTwips() const { return leftTwips_; }
    int widthTwips() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    float leftTwips_ = 0;
    qreal fraction_ = 0;
    // Laid out once: the text is repainted 33 times a second all day.
    QStaticText layout_;
    QString laidOutText_;
};

} // namespace ptquery
