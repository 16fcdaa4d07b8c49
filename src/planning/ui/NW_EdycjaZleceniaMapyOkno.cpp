// The order editor's two map panes: the browsers of the web map pages and what the maps show in
// the window's controls.
#include "maps/ui/NW_MapaGoogleWeb.h"
#include "maps/ui/SilnikStron.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "planning/ui/NW_EdycjaZlecenia.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

// Builds an editor with live maps. The browsers come first because each bridge is built on one and
// the window's constructor takes the bridges. They have no parent until osadzPrzegladarki puts
// them into the window's frames, which then own them.
TONW_EdycjaZlecenia *TONW_EdycjaZlecenia::ZMapami(QWidget *owner,
                                                  TNW_EdycjaZleceniaLogika::Uslugi uslugi,
                                                  TMagazynZlecen *magazyn)
{
    auto *mapa = new QWebEngineView;
    auto *etapy = new QWebEngineView;
    auto mostMapy = std::make_unique<TExternalContainerWeb>(*mapa);
    auto mostEtapow = std::make_unique<TExternalContainerWeb>(*etapy);
    auto *w = new TONW_EdycjaZlecenia(owner, std::move(mostMapy), std::move(mostEtapow),
                                      std::move(uslugi), magazyn);
    w->osadzPrzegladarki(mapa, etapy);
    return w;
}

TNW_EdycjaZleceniaMapy &TONW_EdycjaZlecenia::Mapy()
{
    return m_logika->Mapy();
}

void TONW_EdycjaZlecenia::osadzPrzegladarki(QWebEngineView *mapa, QWebEngineView *etapy)
{
    using M = TNW_EdycjaZleceniaMapy;
    const std::pair<QFrame *, QWebEngineView *> pary[]
            = {{WebBrowser, mapa}, {StageWebBrowser, etapy}};
    for (const auto &[ramka, widok] : pary) {
        auto *lay = new QVBoxLayout(ramka);
        lay->setContentsMargins(0, 0, 0, 0);
        widok->setParent(ramka);
        // the pages' own right-click menus; the browser's has no place here
        widok->setContextMenuPolicy(Qt::NoContextMenu);
        lay->addWidget(widok);
    }
    MapaWeb = mapa;
    MapaEtapowWeb = etapy;
    // Runs after each load of the page, since a newly loaded page has lost the script state set up
    // in the one before it.
    connect(mapa, &QWebEngineView::loadFinished, this,
            [this](bool) { Mapy().InicjujStrone(M::kMapaZlecenia); });
    connect(etapy, &QWebEngineView::loadFinished, this,
            [this](bool) { Mapy().InicjujStrone(M::kMapaEtapow); });
    TNW_EdycjaZleceniaMapy::Widok &w = Mapy().widok;
    w.nawiguj = [this](M::Mapa m, const QString &adres) {
        // The view is looked up when the callback runs, and the call is dropped when there is
        // none. Any map other than the order map means the stage map.
        QWebEngineView *v = m == M::kMapaZlecenia ? MapaWeb : MapaEtapowWeb;
        if (v)
            v->load(QUrl(adres));
    };
    w.stylStrony = [this](M::Mapa m) {
        QWebEngineView *v = m == M::kMapaZlecenia ? MapaWeb : MapaEtapowWeb;
        if (v)
            v->page()->runJavaScript(velmo::web::SkryptStylu());
    };
}

void TONW_EdycjaZlecenia::podlaczMapy()
{
    TNW_EdycjaZleceniaMapy::Widok &w = Mapy().widok;
    w.podpowiedziAdresu = [this](const QStringList &adresy) {
        // the list is replaced, the text being typed stays; replacing it is no typing, so the
        // box's change signals stay quiet
        const QSignalBlocker cisza(AddressComboBox);
        const QString tekst = AddressComboBox->currentText();
        AddressComboBox->clear();
        AddressComboBox->addItems(adresy);
        AddressComboBox->setCurrentIndex(-1);
        AddressComboBox->setEditText(tekst);
    };
    w.adresEtapu = [this](const QString &adres) {
        // Signals are not blocked here, unlike in the hint list above: editTextChanged lets the
        // window's caption follow the new address. It does not count as typing, because setting
        // the text from code raises no textEdited.
        AddressComboBox->setEditText(adres);
    };
    w.wyczyscKlienta = [this] {
        // The change to -1 is signalled but ignored by the client handler, which takes only
        // indexes from 0 up.
        ClientComboBox->setCurrentIndex(-1);
        ClientComboBox->clearEditText();
    };
    w.odswiezStroneEtapow = [this] {
        OdswiezStroneEtapow();
    };
    connect(ptvMapMit, &QAction::triggered, this, [this] {
        // Both marks are set explicitly, because triggering a checkable action toggles it:
        // choosing the map already in use would otherwise remove its mark.
        ptvMapMit->setChecked(true);
        GoogleMapMit->setChecked(false);
        Mapy().ZmienMape(velmo::zlecenia::kMapaPTV);
    });
    connect(GoogleMapMit, &QAction::triggered, this, [this] {
        GoogleMapMit->setChecked(true);
        ptvMapMit->setChecked(false);
        Mapy().ZmienMape(velmo::zlecenia::kMapaGoogle);
    });
}
