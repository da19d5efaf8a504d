#include "picturebox.h"

#include <QPainter>

namespace morvane {

namespace {
// Pictures are drawn at the screen's classic 96 dots per inch, so 8-point text is 11 pixels high.
constexpr int kDotsPerInch = 96;
constexpr int kDotsPerMetre = 3780;

void setClassicResolution(QImage &image)
{
    // Setting it copies a shared image, so a picture already at 96 dpi (3779 dots per metre from
    // a JPEG's header rounds there too) is left as it is.
    if (image.logicalDpiX() != kDotsPerInch)
        image.setDotsPerMeterX(kDotsPerMetre);
    if (image.logicalDpiY() != kDotsPerInch)
        image.setDotsPerMeterY(kDotsPerMetre);
}
} // namespace

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Canvas &PictureBox::canvas()
{
    ensurePicture();
    return *m_canvas;
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture.convertToFormat(QImage::Format_RGB32);
    setClassicResolution(m_picture);
    m_canvas = std::make_unique<QtCanvas>(&m_picture, [this] { update(); });
    update();
}

QSize PictureBox::sizeHint() const
{
    return m_picture.isNull() ? QSize(100, 100) : m_picture.size();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    ensurePicture();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPoint(0, 0), m_picture);
}

void PictureBox::ensurePicture()
{
    // Created on first use, once the layout has given the box its size.
    if (m_canvas)
        return;
    QImage blank(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    blank.fill(Qt::white);
    setClassicResolution(blank);
    setPicture(blank);
}

} // namespace morvane
