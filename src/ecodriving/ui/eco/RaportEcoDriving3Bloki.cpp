// The controls of the "Szczegóły" page's blocks below the parameter sections: the route block,
// the fuel panel and the recommendations. The data makes and paints each block; these controls
// only show it where the block says, made the first time the block exists.

#include "ecodriving/ui/eco/RaportEcoDriving3.h"

#include "ecodriving/ui/eco/WykresEco.h"

#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPixmap>
#include <QScrollArea>

namespace {

QLabel *obrazBloku(QWidget *strona)
{
    auto *l = new QLabel(strona);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->show();
    return l;
}

void pokazObrazBloku(QLabel *l, const QRect &r, const QImage &obraz)
{
    l->setGeometry(r);
    l->setPixmap(QPixmap::fromImage(obraz));
}

WykresEco *wykresBloku(QWidget *strona, int rozmiarTytulu)
{
    auto *w = new WykresEco(strona);
    w->UstawRozmiarTytulu(rozmiarTytulu);
    w->show();
    return w;
}

// The route pies with their labels beside them: a smaller pie and a small label face leave the
// labels room inside the 300 x 200 chart, so that none is cut short.
void dopasujKolowyTras(WykresEco *w)
{
    QFont f = w->font();
    f.setPixelSize(11);
    for (QAbstractSeries *s : w->chart()->series())
        if (auto *kolowy = qobject_cast<QPieSeries *>(s)) {
            kolowy->setPieSize(0.5);
            kolowy->setVerticalPosition(0.56);
            // two narrow slices side by side would put their labels on each other: the second
            // one's label stands further out
            bool poprzedniWaski = false;
            for (QPieSlice *wycinek : kolowy->slices()) {
                const bool waski = wycinek->angleSpan() < 20;
                wycinek->setLabelFont(f);
                wycinek->setLabelArmLengthFactor(waski && poprzedniWaski ? 0.45 : 0.12);
                poprzedniWaski = waski && !poprzedniWaski;
            }
        }
}

} // namespace

void TOEV_RaportEcoDriving3::PokazBloki()
{
    QWidget *strona = sb1->widget();
    TKontrolkiBlokow &k = KontrolkiBlokow;

    const TBlokTrasEco &trasy = m_dane.BlokTras;
    if (trasy.Utworzony) {
        for (int i = 0; i < 3; ++i) {
            if (!k.WykresyTras[i]) {
                // titled as the sections are; the slices labelled with their figures
                k.WykresyTras[i] = wykresBloku(strona, 16);
                k.WykresyTras[i]->UstawWysuniecieKolowego(10);
                k.WykresyTras[i]->UstawEtykietyKolowego(true);
                k.ObrazyTras[i] = obrazBloku(strona);
            }
            k.WykresyTras[i]->setGeometry(trasy.PolozenieWykresu(i));
            k.WykresyTras[i]->Pokaz(trasy.Wykresy[i]);
            dopasujKolowyTras(k.WykresyTras[i]);
            pokazObrazBloku(k.ObrazyTras[i], trasy.PolozenieObrazu(i), trasy.Obrazy[i]);
        }
        for (int i = 0; i < 2; ++i) {
            if (!k.InformacjeTras[i])
                k.InformacjeTras[i] = obrazBloku(strona);
            pokazObrazBloku(k.InformacjeTras[i], trasy.PolozenieInformacji(i),
                            trasy.Informacje[i]);
        }
    }

    const TPanelPaliwaEco &paliwo = m_dane.PanelPaliwa;
    if (paliwo.Utworzony) {
        if (!k.ObrazPaliwa)
            k.ObrazPaliwa = obrazBloku(strona);
        pokazObrazBloku(k.ObrazPaliwa, paliwo.PolozenieObrazu(), paliwo.Obraz);
    }
    if (paliwo.MaWykres) {
        if (!k.WykresPaliwa)
            k.WykresPaliwa = wykresBloku(strona, 12);
        k.WykresPaliwa->setGeometry(paliwo.PolozenieWykresu());
        k.WykresPaliwa->Pokaz(paliwo.Wykres);
        k.WykresPaliwa->setVisible(paliwo.WykresWidoczny);
    }

    const TBlokZalecenEco &zalecenia = m_dane.BlokZalecen;
    if (zalecenia.Utworzony) {
        if (!k.ObrazZalecen)
            k.ObrazZalecen = obrazBloku(strona);
        pokazObrazBloku(k.ObrazZalecen, zalecenia.Polozenie(), zalecenia.Obraz);
    }
}

void TOEV_RaportEcoDriving3::UsunKontrolkiBlokow()
{
    TKontrolkiBlokow &k = KontrolkiBlokow;
    for (int i = 0; i < 3; ++i) {
        delete k.WykresyTras[i];
        delete k.ObrazyTras[i];
    }
    for (QLabel *l : k.InformacjeTras)
        delete l;
    delete k.ObrazPaliwa;
    delete k.WykresPaliwa;
    delete k.ObrazZalecen;
    k = {};
}
