// The controls of the "Szczegóły" page's blocks below the parameter sections: the route block,
// the fuel panel and the recommendations. The data makes and paints each block; these controls
// only show it where the block says, made the first time the block exists.

#include "ecodriving/ui/eco/RaportEcoDriving3.h"

#include "ecodriving/ui/eco/WykresEco.h"

#include <QLabel>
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

} // namespace

void TOEV_RaportEcoDriving3::PokazBloki()
{
    QWidget *strona = sb1->widget();
    TKontrolkiBlokow &k = KontrolkiBlokow;

    const TBlokTrasEco &trasy = m_dane.BlokTras;
    if (trasy.Utworzony) {
        for (int i = 0; i < 3; ++i) {
            if (!k.WykresyTras[i]) {
                k.WykresyTras[i] = wykresBloku(strona, 12);
                k.WykresyTras[i]->UstawWysuniecieKolowego(10);
                k.ObrazyTras[i] = obrazBloku(strona);
            }
            k.WykresyTras[i]->setGeometry(trasy.PolozenieWykresu(i));
            k.WykresyTras[i]->Pokaz(trasy.Wykresy[i]);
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
