#pragma once

#include "maps/MapaWektorowa_MapaLogika.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QIcon;
class QMenu;
class TOMWMOpcjeObs;
class QSlider;
class QTimer;
class QToolButton;
class QWidget;

// The map buttons' glyphs, small line pictures in the program's blue: "plus", "minus", "calosc",
// "zaznaczenie", "prostokat", "wielokat", "obszary", "adres".
QIcon glifMapy(const char *rodzaj);

// The embeddable map panel: turns a paint box of a host window into a map view. Its buttons and
// zoom bar are placed on the host beside the paint box; the paint box's mouse, wheel and paint
// events are taken through an event filter and handed to the panel's logic. The host draws its
// own objects into `Logika().Bitmapa` in the after-draw callback.
class TOMapaWektorowa_Mapa : public QObject
{
    Q_OBJECT
public:
    explicit TOMapaWektorowa_Mapa(QWidget *host); // FormCreate
    ~TOMapaWektorowa_Mapa() override;           // FormDestroy: the map source given back

    // Set by the host before Osadz.
    QPointer<QWidget> Forma; // the host form
    QPointer<QWidget> Pole;  // its paint box

    void Osadz();
    void Rysuj(bool pobierz) { m_logika.Rysuj(pobierz); }
    void PokazCalosc() { m_logika.PokazCalosc(); }
    void UlozPrzyciski();
    void OdswiezPrzyciski();

    void MapaMouseDown(Qt::MouseButton przycisk, int x, int y) { m_logika.MapaMouseDown(przycisk, x, y); }
    void MapaMouseMove(int x, int y) { m_logika.MapaMouseMove(x, y); }
    void MapaMouseUp(Qt::MouseButton przycisk, int x, int y) { m_logika.MapaMouseUp(przycisk, x, y); }
    void ObslugaKolka(QChar litera, int x, int y) { m_logika.ObslugaKolka(litera, x, y); }

    TMapaWektorowa_MapaLogika &Logika() { return m_logika; }

    // The controls, under their names.
    QToolButton *SBSel = nullptr;
    QToolButton *sbSkalaMinus = nullptr;
    QToolButton *sbSkalaPlus = nullptr;
    QToolButton *sbPokAll = nullptr;
    QToolButton *sbMC = nullptr;
    QToolButton *sbGG = nullptr;
    QToolButton *sbGS = nullptr;
    QToolButton *sbObs = nullptr;
    QToolButton *sbAdr = nullptr;
    QSlider *sbSkala = nullptr;
    QTimer *TiSkala = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // Shows the area display dialog modally (tests install their own).
    std::function<void(TOMWMOpcjeObs &)> PokazOpcjeObszarow;

    void TiSkalaTimer();
    void sbObsClick();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void maluj();

    TMapaWektorowa_MapaLogika m_logika;
    QPointer<QWidget> m_host;
    bool m_anulowanoObszar = false;
};
