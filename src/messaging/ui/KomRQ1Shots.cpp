/*
 * Registers three dialog shots, each with made-up data prepared before its dialog is built or
 * shown. The document manager reads its vehicles and documents from a temporary vehicle source and
 * stub services, the corridor dialog reads notification targets from zones saved to the table
 * folder, and the attachments dialog gets a fixed list of paths. Rows are selected after showing,
 * because showing is what loads the lists.
 */
#include "messaging/ui/KomRQ1Shots.h"

#include "messaging/ui/KomRQ1_DodajAlarmKoryt.h"
#include "messaging/ui/KomRQ1_Pliki.h"
#include "messaging/ui/KomRQ2_Zalaczniki.h"
#include "platform/ui/Shots.h"
#include "server/ZrodloPojazdow.h"
#include "tables/BXML_Strefy.h"
#include "tables/OgolnaBazaXML.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTableView>

namespace velmo {

namespace {

TDanePojazdu pojazd(std::int32_t sn, const char *nazwa)
{
    TDanePojazdu p;
    // The Id follows from the SN: 10234 gives 234.
    p.Id = sn - 10000;
    p.SN = sn;
    p.Nazwa = QString::fromUtf8(nazwa);
    return p;
}

} // namespace

void registerKomRQ1Shots()
{
    registerShot(QStringLiteral("TOKomRQ1_Pliki"), [] {
        // photos and scans from three cabs over two days; the dispatcher saved some already
        ustawZrodloPojazdow(std::make_shared<ListaPojazdowZrodlo>(std::vector<TDanePojazdu>{
                pojazd(10234, "WZ 4521K Scania"),
                pojazd(10311, "PO 7QX20 Volvo"),
                pojazd(10402, "DW 1234A Sprinter"),
        }));
        TKomRQ1_Pliki::TUslugi u;
        // The answer replaces whatever the list held and is the same for any request.
        u.listaDokumentow = [](QByteArrayView, QList<QByteArray> &linie) {
            linie = {
                    "<DOK>10234;241203071512;CMR_241203071512.jpg</DOK>",
                    "<DOK>10234;241203091544;rozladunek_241203091544.jpg</DOK>",
                    "<DOK>10311;241203102011;paleta-uszkodzona_241203102011.jpg</DOK>",
                    "<DOK>10402;241203113002;WZ-4471_241203113002.pdf</DOK>",
                    "<DOK>10234;241202160533;plomba_241202160533.jpg</DOK>",
                    "<DOK>10311;241202141019;tankowanie_241202141019.jpg</DOK>",
                    "<DOK>10402;241202082245;protokol-odbioru_241202082245.pdf</DOK>",
                    "<DOK>10311;241203124817;dowod-dostawy_241203124817.jpg</DOK>",
            };
            return 200;
        };
        // No file is ever delivered here; the shot needs the list alone.
        u.pobierzPlik = [](const QByteArray &, int, QByteArray &) {
            return 2;
        };
        // The folder has to exist before the read marks below are saved into it.
        QDir().mkpath(katalogTabel());
        auto *w = new TOKomRQ1_Pliki(nullptr, u);
        TRekDokumentRQ1 d;
        for (const auto &[sn, czas, plik] :
             {std::tuple{10234, "241202160533", "plomba_241202160533.jpg"},
              std::tuple{10311, "241202141019", "tankowanie_241202141019.jpg"},
              std::tuple{10402, "241202082245", "protokol-odbioru_241202082245.pdf"}}) {
            // One record is reused for the three documents; a line that does not parse is skipped
            // and leaves no mark. The marks are stored before show, so these three of the eight
            // rows come out in normal type and the others in bold.
            if (TKomRQ1_Pliki::RozbierzDokument(
                        QByteArray(QByteArray::number(sn) + ';' + czas + ';' + plik), d))
                w->Dane->ZapiszPrzeczytany(d);
        }
        w->show();
        w->Ekran->selectRow(1);
        // The source is global, so it is taken away again once the window has read it, and later
        // shots do not meet these vehicles.
        ustawZrodloPojazdow(nullptr);
        return w;
    });
    registerShot(QStringLiteral("TOKomRQ1_DodajAlarmKoryt"), [] {
        // two stay zones already notify the depot and the dispatcher
        TOBXML_StrefyPobytu strefy;
        for (const auto &[nazwa, sms, mail] :
             {std::tuple{"Magazyn Poznań", "48601234567", "dyspozytor@transpol.pl"},
              std::tuple{"Klient Kutno", "48602345678", "magazyn@transpol.pl"}}) {
            auto r = strefy.NowyRekord();
            r->SN = 10234;
            r->NAZWA = QString::fromUtf8(nazwa);
            r->I_IDO = 7;
            r->S_SA[0] = QString::fromLatin1(sms);
            r->S_EA[0] = QString::fromLatin1(mail);
            strefy.Dodaj(std::move(r));
        }
        // Saved before the dialog is made, since its constructor already reads the zones for the
        // two drop-down lists.
        strefy.Zapisz();
        auto *w = new TOKomRQ1_DodajAlarmKoryt();
        // Typed in after construction, which leaves the box empty.
        w->eSMS->setEditText(QStringLiteral("48601234567"));
        return w;
    });
    registerShot(QStringLiteral("TOKomRQ2_Zalaczniki"), [] {
        // Static, so the list is still there while the dialog stays open after this function has
        // returned.
        static QStringList lista{QStringLiteral("/home/dyspozytor/Dokumenty/Rozkład_dnia.pdf"),
                                 QStringLiteral("/home/dyspozytor/Zdjęcia/brama-4.jpg"),
                                 QStringLiteral("/opt/velmo/temp/trs241203101500.trz")};
        auto *w = new TOKomRQ2_Zalaczniki(lista);
        w->show(); // the showing fills the list again
        w->ListBox1->setCurrentRow(1);
        return w;
    });
}

} // namespace velmo
