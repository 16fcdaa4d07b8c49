/*
 * Supplies builders that put the server windows into a fixed state for pictures. The address
 * dialog needs real data, so its builder first writes a template file, loads it and picks the
 * active template; the other windows are filled directly through their widgets or setters. Each
 * builder returns a new window without a parent.
 */
#include "server/ui/ServerShots.h"

#include "core/Cp1250.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "server/AdresySerwerow.h"
#include "server/ui/AdresySerwerowOkno.h"
#include "server/ui/DX_InitWielodostep.h"
#include "server/ui/TransmisjaDanychXMLOkno.h"
#include "server/ui/WyborSzablonuAS.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>

namespace velmo {

namespace {

// Demonstration templates in the shots' own program folder (clear credential lines, which the
// reader takes as they stand, so that no key is made for a picture).
void writeDemoTemplates()
{
    // Each record is a header line followed by three pairs of address and credential lines. The
    // records differ on purpose: codes in the first, a login and password in the second, empty
    // credentials in the third.
    const QString text = QStringLiteral(
            "Centrala\r\n"
            "<N>Centrala</N><S>8090;8095</S>\r\nhttp://flota.example.pl:8090\r\nK7F3-22A1-90BC\r\n"
            "http://sms.example.pl:8100\r\nS1-4410\r\nhttp://mapy.example.pl:9070\r\nM-0042\r\n"
            "<N>Oddział Kraków</N><S>0;0</S>\r\nhttp://krakow.example.pl:8090\r\n"
            "<LG>dyspozytor</LG><HS>tajne</HS>\r\nhttp://krakow.example.pl:8090\r\n"
            "<LG>dyspozytor</LG><HS>tajne</HS>\r\nhttp://krakow.example.pl:8090\r\n"
            "<LG>dyspozytor</LG><HS>tajne</HS>\r\n"
            "<N>Testowy</N><S>0;0</S>\r\nhttp://127.0.0.1:18080\r\n\r\nhttp://"
            "127.0.0.1:18080\r\n\r\n"
            "http://127.0.0.1:18080\r\n\r\n");
    QFile f(programPath(QStringLiteral("SzablonyAS.cfg")));
    if (f.open(QIODevice::WriteOnly))
        f.write(toCp1250(text));
}

// The template object a dialog works on lives as long as its window.
TOAdresySerwerowOkno *dialogShot(const QByteArray &activated)
{
    // The order matters: the file must exist before it is read, and the active template must be
    // set before the dialog is built on the object. A name that is not found gives a negative
    // index and leaves Aktywowany as it was.
    writeDemoTemplates();
    auto *adresy = new TOAdresySerwerow();
    adresy->WczytajSzablony();
    const int i = adresy->ZnajdzSzablon(activated);
    if (i >= 0)
        adresy->Aktywowany = adresy->Szablony[i];
    auto *d = new TOAdresySerwerowOkno(*adresy);
    // As a child, the object is deleted only after the dialog's own destructor has run, so the
    // reference the dialog holds stays valid until then.
    adresy->setParent(d);
    return d;
}

} // namespace

void registerServerShots()
{
    registerShot(QStringLiteral("TOAdresySerwerow"), [] { return dialogShot("Centrala"); });
    registerShot(QStringLiteral("TOAdresySerwerow_login"),
                 [] { return dialogShot(toCp1250(u"Oddział Kraków")); });
    registerShot(QStringLiteral("TOWyborSzablonuAS"), [] {
        auto *w = new TOWyborSzablonuAS();
        w->UstawNazwy({QStringLiteral("Centrala"), QStringLiteral("Oddział Kraków"),
                       QStringLiteral("Testowy"), QStringLiteral("Serwis nocny")});
        w->Edit1->setText(QStringLiteral("Centrala"));
        return w;
    });
    registerShot(QStringLiteral("TODX_InitWielodostep"), [] {
        auto *w = new TODX_InitWielodostep();
        // With the timer stopped the bar stays at 37 whenever the picture is taken. PokazPort is
        // not used here, as it would show the window and set the bar back to 0.
        w->Timer1.stop();
        w->lPort->setText(QStringLiteral("8092"));
        w->pb1->setValue(37);
        return w;
    });
    // the older transfer halfway through its download
    registerShot(QStringLiteral("TOTransmisjaDanychXML"), [] {
        // No logic stands behind this window, so its "Anuluj" is left unconnected.
        auto *w = new TOTransmisjaDanychXMLOkno(nullptr);
        w->ustawTekst(QStringLiteral("Plik danych gotowy, pobieranie..."));
        w->ustawLicznik(QStringLiteral("3"));
        w->ustawPostep(66);
        return w;
    });
}

} // namespace velmo
