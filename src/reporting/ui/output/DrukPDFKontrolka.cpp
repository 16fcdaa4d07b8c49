#include "reporting/ui/output/DrukPDFKontrolka.h"

#include "reporting/output/DrukPDF.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

void RysujKontrolke(TODrukPDF &pdf, QWidget *kontrolka, int x, double skala, int y)
{
    if (!kontrolka)
        return;
    QImage obraz = kontrolka->grab().toImage();
    // on a high-density screen the grab has more pixels than the control: the picture keeps the
    // control's own size
    if (obraz.size() != kontrolka->size())
        obraz = obraz.scaled(kontrolka->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    obraz.setDevicePixelRatio(1);
    pdf.RysujObraz(obraz, x, skala, y);
}
