/*
 * Fills the report's summary page from the data of one run: the periods, the parameters, and the
 * input lines with their implement rows. Przygotuj resets the context and settles the input lines,
 * WypelnijListy derives the parameter list from that context, and WypelnijWejscia writes the lines
 * into the grid. Choosing a period changes only the index and the threshold count in the shared
 * context, then refills parameters and lines from it. The run's data is kept as pointers, so it
 * must stay alive as long as periods can be chosen.
 */
#include "agriculture/ui/EV_RaportOgRolnictwoPodsumowanie.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoOkno.h"
#include "agriculture/ui/EV_RaportOgRolnictwoWyglad.h"

#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "events/CacheDanychB.h"
#include "reporting/operation/EV_ROgol_Podsumowanie.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTableView>

namespace {

using Okno = TOQarn_EV_RaportOgRolnictwo;
namespace P = Qarn_ROgRol_Podsumowanie;
namespace W = Qarn_ROgRol_Wejscia;

// The implement rows carry this number, so that the list can tell them from the lines.
constexpr std::int32_t kStronaPodsWierszPrzyrzadu = -2;

// The row of the view that is current, as a row of the model (-1 none).
int stronaPodsBiezacy(velmo::ReportGridView *s)
{
    // The table's index belongs to the proxy. The model row is kept instead, since that is what
    // stronaPodsUstawBiezacy takes after a refill.
    const QModelIndex i = s->table()->currentIndex();
    if (!i.isValid())
        return -1;
    return s->proxy()->mapToSource(i).row();
}

// The row of the model focused again after a refill, when it still exists.
void stronaPodsUstawBiezacy(velmo::ReportGridView *s, int wiersz)
{
    // Covers both "no row was current" (-1) and a list that has become shorter; the view is then
    // left as it is.
    if (wiersz < 0 || wiersz >= s->model()->rowCount())
        return;
    const QModelIndex i = s->proxy()->mapFromSource(s->model()->index(wiersz, 0));
    // This sends currentRowChanged just as a click does, which is why wypelnijOkresy guards its
    // call with m_wypelnianie.
    s->table()->setCurrentIndex(i);
}

// The widths of a list fitted by the window's rule (the first cells keep room for the arrow).
void stronaPodsDopasuj(Okno *okno, Okno::Lista lista)
{
    if (TWygladRaportuRolnictwa *w = okno->Wyglad())
        w->DopasujPasma(int(lista) + 1);
    else
        okno->Siatka(lista)->fitColumns(-1);
}

} // namespace

TStronaPodsumowaniaRolnictwa::TStronaPodsumowaniaRolnictwa(Okno *okno)
    : QObject(okno)
    , m_okno(okno)
{
    // the four lists side by side: the periods, the parameters, the input lines over the details
    velmo::ReportGridView *okresy = okno->Siatka(Okno::OkrZ);
    // The page must be read here, before the splitter is filled: adding the grid to a splitter
    // gives it a new parent.
    QWidget *strona = okresy->parentWidget();
    // With another kind of layout the grids stay where they are and no splitter is made.
    if (auto *uklad = qobject_cast<QBoxLayout *>(strona->layout())) {
        auto *poziomy = new QSplitter(Qt::Horizontal, strona);
        poziomy->setObjectName(QStringLiteral("PodsumowanieSplitter"));
        poziomy->setChildrenCollapsible(false);
        auto *prawy = new QSplitter(Qt::Vertical, poziomy);
        poziomy->addWidget(okresy);
        poziomy->addWidget(okno->Siatka(Okno::PodsOg));
        // Added after the two lists so that it is the third child, the one that index 2 of the
        // stretch factors and the third size refer to.
        poziomy->addWidget(prawy);
        prawy->addWidget(okno->Siatka(Okno::PodsOgWe));
        prawy->addWidget(okno->Siatka(Okno::SzczegPods));
        prawy->setStretchFactor(0, 3);
        prawy->setStretchFactor(1, 1);
        poziomy->setStretchFactor(0, 1);
        poziomy->setStretchFactor(1, 3);
        poziomy->setStretchFactor(2, 4);
        // The sizes add up to 1090 and act as shares: the splitter scales them to the width it
        // really has.
        poziomy->setSizes({150, 380, 560});
        uklad->addWidget(poziomy, 1);
    }
    // A period's text may contain a line break, which wypelnijOkresy turns into the grid's "|",
    // hence two lines per row.
    okno->Model(Okno::OkrZ)->setLinesPerRow(2);
    // the implement rows a shade lighter than the lines
    okno->Model(Okno::PodsOgWe)->setRowColours([](const TRekWierszaListy &w) {
        velmo::grid::RowColours c;
        if (w.Numer == kStronaPodsWierszPrzyrzadu)
            c.background = velmo::kolorRGB(246, 248, 252);
        return c;
    });
    // event-counter rows apart from the figures
    okno->Model(Okno::PodsOg)->setRowColours([](const TRekWierszaListy &w) {
        velmo::grid::RowColours c;
        // Numer holds the parameter's Id, put there by WypelnijParametry, so the test depends on
        // the Id and not on the place in the list. Both ends of the range count.
        if (w.Numer >= P::kPierwszyKodZdarzen && w.Numer <= P::kOstatniKodZdarzen)
            c.background = velmo::kolorRGB(226, 232, 240);
        return c;
    });
    // Setting another model on the table would create a new selection model and leave this
    // connection behind, so the model must be in place already.
    connect(okresy->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, okresy](const QModelIndex &biezacy) {
                // While wypelnijOkresy refills the list, the current row changes without a choice
                // by the user. Without this test WybierzOkres could run in the middle of
                // Przygotuj, with the input lines of the previous run.
                if (m_wypelnianie || !biezacy.isValid())
                    return;
                WybierzOkres(okresy->proxy()->mapToSource(biezacy).row());
            });
}

void TStronaPodsumowaniaRolnictwa::Wypelnij(const TDaneRunu &dane)
{
    Przygotuj(dane);
    WypelnijListy();
    WypelnijWejscia();
}

void TStronaPodsumowaniaRolnictwa::Przygotuj(const TDaneRunu &dane)
{
    m_dane = dane;
    static const TRekOpcjeRolnictwo kBrakOpcji;
    // Missing options are read as default ones here, while the context below still receives the
    // null pointer.
    const TRekOpcjeRolnictwo &o = dane.Opcje ? *dane.Opcje : kBrakOpcji;

    // the presence flags of the events, the fuel flags by the vehicle's settings
    P::TKontekst &k = m_kontekst;
    // Drops all that the previous run left, the chosen period included, so the fields not set
    // below start from their defaults.
    k = {};
    k.Opcje = dane.Opcje;
    if (dane.IdPojazdu > 0 && OCacheDanychB)
        k.KSY2 = OCacheDanychB->PojazdKSY2(dane.IdPojazdu);
    if (dane.Dane) {
        k.Dane = *dane.Dane; // the window's, made once per run
    } else {
        Qarn_ROgRol_Okno::TUstawieniaDanych u;
        // The cache is used below only under this flag, which needs both a positive vehicle id and
        // an existing cache.
        u.PojazdWybrany = dane.IdPojazdu > 0 && OCacheDanychB;
        if (u.PojazdWybrany) {
            u.KSY2 = k.KSY2;
            // These variables only receive values from the call; nothing but its return value is
            // used here.
            bool wlaczone = false, drugi = false;
            std::int32_t m1 = 0, m2 = 0;
            double mnoznik = 0;
            u.KSY21 = OCacheDanychB->PojazdKSY21(dane.IdPojazdu, wlaczone, drugi, m1, m2, mnoznik);
        }
        static const std::vector<TRekZdarzenie> kBrakZdarzen;
        k.Dane = Qarn_ROgRol_Okno::DostepnoscDanych(dane.Zdarzenia ? *dane.Zdarzenia : kBrakZdarzen,
                                                    dane.FakturyZnalezione, u);
    }
    k.TP1 = dane.TP1;
    k.Norma = dane.Norma;
    k.EmisjaCO2 = dane.EmisjaCO2;
    k.StawkaWebasto = dane.StawkaWebasto;
    k.StawkaAgregatu = dane.StawkaAgregatu;
    k.Calosc = dane.Calosc;
    k.Okresy = dane.Okresy;
    if (Widoczny) {
        k.Widoczny = Widoczny;
    } else {
        // the column chooser's file: one line per position shown (every position without it)
        auto wybor = std::make_shared<velmo::ColumnChoice>();
        wybor->Folder = m_okno->FolderRaportu() + QStringLiteral("/cfg/");
        wybor->NazwaPliku = QStringLiteral("WyswKol_PodsOg_RapRolnictwo.cfg");
        for (int i = 0; i < 44; ++i)
            wybor->DodajKolumne(QString::number(i));
        wybor->Wczytaj();
        // The lambda holds the shared pointer, so the chooser lives on after this function, as
        // long as the context keeps the lambda.
        k.Widoczny = [wybor](int n) {
            return wybor->CzyWidoczna(n);
        };
    }

    // Must run before policzProgi, which reads the chosen period that is set to 0 here.
    wypelnijOkresy();
    policzProgi();

    // the input lines: the device inputs or the virtual inputs and implements
    const bool standardowe = o.rodzajWejsc() == 2;
    // kontekstWejsc tells the two kinds of input by the same value, so both places must change
    // together.
    if (standardowe) {
        const TOCacheDanychB::OpisyWejsc opisy
                = OCacheDanychB && dane.IdPojazdu > 0
                          ? OCacheDanychB->OpisyWejscPojazdu(dane.IdPojazdu)
                          : TOCacheDanychB::DomyslneOpisyWejsc();
        W::UstalLinieWejsc(m_linie, opisy, o, dane.Wiersze);
    } else {
        static const Qarn_EVObliczenia::ListaWejsc kBrakWejsc;
        static const Qarn_EVObliczenia::ListaPrzyrzadow kBrakPrzyrzadow;
        // Missing lists are replaced by static empty ones, so no null pointer is dereferenced.
        W::TablicaLiniiWirtualnych(dane.SN, dane.Wejscia ? *dane.Wejscia : kBrakWejsc,
                                   dane.Przyrzady ? *dane.Przyrzady : kBrakPrzyrzadow,
                                   m_linie.Tablica);
        W::UstalLinieWirtualne(m_linie);
    }
    W::UstawPrzyrzady(m_linie, dane.TP1);
    // Taken over only now that the lines are settled; WypelnijListy passes them on with the
    // context, so it has to follow Przygotuj.
    k.NumerWebasto = m_linie.NumerWebasto;
    k.NumerAgregat = m_linie.NumerAgregat;
}

void TStronaPodsumowaniaRolnictwa::WypelnijListy()
{
    // Made once per run. A change of period fills in new values for this same list and does not
    // build it again.
    m_lista = P::UstalListeParametrow(m_kontekst);
    WypelnijParametry();
}

void TStronaPodsumowaniaRolnictwa::wypelnijOkresy()
{
    static const Qarn_EVObliczenia::ListaPodsumowan kBrak;
    std::vector<TRekWierszaListy> w;
    std::int32_t indeks = 0;
    for (const P::TPodsOgOkresItem &r : P::WypelnijOkresy(m_dane.Okresy ? *m_dane.Okresy : kBrak)) {
        TRekWierszaListy v;
        v.Numer = indeks++;
        // the grid breaks a cell's lines at "|"
        v.Teksty << QString(r.Tekst).replace(QLatin1Char('\n'), QLatin1Char('|'));
        w.push_back(v);
    }
    // The guard spans both setRows and the setting of the current row, as either can change the
    // current row.
    m_wypelnianie = true;
    m_okno->Model(Okno::OkrZ)->setRows(std::move(w));
    // Index 0 stands for the whole period and the single periods begin at 1.
    m_kontekst.WybranyOkres = 0;
    stronaPodsUstawBiezacy(m_okno->Siatka(Okno::OkrZ), 0);
    m_wypelnianie = false;
    m_okno->Siatka(Okno::OkrZ)->fitColumns(0);
}

// A negative index or the period already chosen changes nothing. The thresholds are counted before
// the parameters are written, because WypelnijParametry reads the count from the context.
void TStronaPodsumowaniaRolnictwa::WybierzOkres(int indeks)
{
    if (indeks < 0 || indeks == m_kontekst.WybranyOkres)
        return;
    m_kontekst.WybranyOkres = indeks;
    policzProgi();
    WypelnijParametry();
    WypelnijWejscia();
}

void TStronaPodsumowaniaRolnictwa::policzProgi()
{
    // "Progi jazdy": the run's threshold entries, of the chosen period's events when one is chosen
    m_kontekst.LiczbaProgowJazdy = 0;
    if (!m_dane.Progi || !m_dane.Zdarzenia)
        return;
    QByteArray okres;
    const int k = m_kontekst.WybranyOkres;
    // The list of periods has no entry for the whole period, hence the minus one: index 1 reads
    // element 0. With 4 periods, index 4 reads element 3, while 5 leaves the name empty, as index
    // 0 does.
    if (k >= 1 && m_dane.Okresy && std::size_t(k) <= m_dane.Okresy->size())
        okres = (*m_dane.Okresy)[std::size_t(k - 1)]->NazwaGrupy();
    m_kontekst.LiczbaProgowJazdy = P::LiczbaProgow(*m_dane.Progi, *m_dane.Zdarzenia, okres);
}

void TStronaPodsumowaniaRolnictwa::WypelnijParametry()
{
    velmo::ReportGridView *s = m_okno->Siatka(Okno::PodsOg);
    // Remembered before setRows, since replacing the rows can lose the view's current index.
    const int biezacy = stronaPodsBiezacy(s);
    std::vector<TRekWierszaListy> w;
    for (const P::TPodsOgItem &r : P::WierszeParametrow(m_lista, m_kontekst)) {
        TRekWierszaListy v;
        v.Numer = r.Id;
        v.Teksty << r.Podpis << r.Wartosc;
        w.push_back(v);
    }
    m_okno->Model(Okno::PodsOg)->setRows(std::move(w));
    stronaPodsUstawBiezacy(s, biezacy);
    stronaPodsDopasuj(m_okno, Okno::PodsOg);
}

// Put together anew for each refill, because the chosen period's summary changes with
// WybranyOkres.
W::TKontekstWejsc TStronaPodsumowaniaRolnictwa::kontekstWejsc() const
{
    W::TKontekstWejsc k;
    k.Podsumowanie = m_kontekst.Wybrane();
    k.Standardowe = m_dane.Opcje && m_dane.Opcje->rodzajWejsc() == 2;
    k.PaliwoCAN = m_kontekst.Dane.PaliwoCAN;
    k.StawkaWebasto = m_dane.StawkaWebasto;
    k.StawkaAgregatu = m_dane.StawkaAgregatu;
    return k;
}

// Counts the rows up to this one that are not implement rows. For line, implement, implement,
// line, row 3 gives 2 and row 1 gives -1. TKomorkiRaportuRolnictwa uses the sign to tell lines
// from implement rows.
int TStronaPodsumowaniaRolnictwa::PozycjaLinii(int wiersz) const
{
    const auto *model = m_okno->Model(Okno::PodsOgWe);
    if (wiersz < 0 || wiersz >= model->rowCount()
        || model->row(wiersz).Numer == kStronaPodsWierszPrzyrzadu)
        return -1;
    int pozycja = 0;
    for (int r = 0; r <= wiersz; ++r)
        if (model->row(r).Numer != kStronaPodsWierszPrzyrzadu)
            ++pozycja;
    return pozycja;
}

void TStronaPodsumowaniaRolnictwa::WypelnijWejscia()
{
    velmo::ReportGridView *s = m_okno->Siatka(Okno::PodsOgWe);
    const int biezacy = stronaPodsBiezacy(s);
    std::vector<TRekWierszaListy> w;
    for (const W::TPodsOgWeItem &r : W::WierszeWejsc(m_linie, kontekstWejsc())) {
        TRekWierszaListy v;
        v.Numer = r.Numer;
        v.Teksty << r.Nazwa << r.Czas << r.Ilosc << r.Litry << r.Dystans;
        w.push_back(v);
        for (std::size_t c = 0; c < r.Dzieci.size(); ++c) {
            const W::TPodsOgWeItemChild &d = r.Dzieci[c];
            if (d.Podpis.isEmpty())
                continue; // an implement row without a caption shows nothing
            TRekWierszaListy p;
            // The marker, not the indent, is what PozycjaLinii and the row colours go by, so it
            // must be set on each implement row.
            p.Numer = kStronaPodsWierszPrzyrzadu;
            // The number passed on is the place in Dzieci, skipped entries included: if the first
            // child has no caption, the second still passes 1.
            p.Teksty << QStringLiteral("      ") + d.Podpis << W::TekstPrzyrzadu(d, int(c));
            w.push_back(p);
        }
    }
    m_okno->Model(Okno::PodsOgWe)->setRows(std::move(w));
    stronaPodsUstawBiezacy(s, biezacy);
    // The widths are fitted last, when the new texts are in the list.
    stronaPodsDopasuj(m_okno, Okno::PodsOgWe);
}

