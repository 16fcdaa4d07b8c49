/*
 * Builds file manager windows filled with fixed data, so that they can be shown without a server.
 * shotWindow replaces the list request and the vehicle lookup of the window's logic, fills the
 * grid, marks the files older than the middle row's as saved and selects a row. Both replacements
 * have to be in place before Wypelnij, which takes its rows through them. One registration is made
 * for each mode, 'P' and 'K'.
 */
#include "tacho/ui/DDDPlikiShots.h"

#include "core/Cp1250.h"
#include "platform/ui/Shots.h"
#include "tacho/ui/DDD_ManagerPlikow2.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <map>

namespace velmo {

namespace {

// The server's list of a small fleet: vehicle-unit and driver-card files of a week.
// (cp1250 on the wire, as the server sends them)
const QList<QByteArray> &shotFileNames()
{
    // One list serves both modes: each M name is followed by a C name with the same leading
    // numbers, date and time.
    static const QStringList texts = {
            QStringLiteral("600123_41_M_20240311_0642_WPR4512K_WDB9634031L123456.DDD"),
            QStringLiteral("600123_41_C_20240311_0642_Kowalski_Jan_1_1_PL00000012345601.DDD"),
            QStringLiteral("600124_42_M_20240311_1518_WE7731P_WDB9634031L223344.DDD"),
            QStringLiteral("600124_42_C_20240311_1518_Nowak_Anna_1_1_PL00000012345602.DDD"),
            QStringLiteral("600125_43_M_20240312_0905_PO2K118_YV2RT40A5LB554433.DDD"),
            QStringLiteral("600125_43_C_20240312_0905_Wiśniewski_Piotr_1_1_PL00000012345603.DDD"),
            QStringLiteral("600126_44_M_20240313_1122_GD8812W_XLRTE47MS0E998877.DDD"),
            QStringLiteral("600126_44_C_20240313_1122_Zieliński_Marek_1_1_PL00000012345604.DDD"),
            QStringLiteral("600123_41_M_20240314_0630_WPR4512K_WDB9634031L123456.DDD"),
            QStringLiteral("600123_41_C_20240314_0630_Kowalski_Jan_1_1_PL00000012345601.DDD"),
            QStringLiteral("600127_45_M_20240315_1745_KR5T230_VF624GPA000112233.DDD"),
            QStringLiteral("600127_45_C_20240315_1745_Lewandowska_Ewa_1_1_PL00000012345605.DDD"),
            QStringLiteral("600124_42_M_20240318_0710_WE7731P_WDB9634031L223344.DDD"),
            QStringLiteral("600124_42_C_20240318_0710_Nowak_Anna_1_1_PL00000012345602.DDD"),
    };
    // Converted once, on the first call; later calls return a reference to the same list. The
    // lambda needs no capture because texts is static too.
    static const QList<QByteArray> names = [] {
        QList<QByteArray> n;
        for (const QString &t : texts)
            n.append(toCp1250(t));
        return n;
    }();
    return names;
}

// The window is created without a parent, so it passes to the caller.
QWidget *shotWindow(char mode)
{
    auto *w = new TODDD_MenedzerPlikow2(mode);
    TDDD_MenedzerPlikowLogika &l = w->Logika;
    l.PobierzListe = [](QList<QByteArray> &lines) {
        for (const QByteArray &n : shotFileNames())
            lines.append("<DOK>" + n + "</DOK>");
        return 200;
    };
    // A number missing from the map gives an empty name; the five numbers used in the file names
    // are all present.
    l.NazwaPojazdu = [](std::int32_t sn) {
        static const std::map<std::int32_t, QString> vehicles = {
                {600123, QStringLiteral("Scania R450 WPR 4512K")},
                {600124, QStringLiteral("MAN TGX WE 7731P")},
                {600125, QStringLiteral("Volvo FH PO 2K118")},
                {600126, QStringLiteral("DAF XF GD 8812W")},
                {600127, QStringLiteral("Renault T KR 5T230")},
        };
        const auto it = vehicles.find(sn);
        return it == vehicles.end() ? QString() : it->second;
    };
    // Filling here sets the window's filled flag, so showEvent later skips FormShow and leaves
    // these rows and the marks set below as they are.
    w->Wypelnij();
    // the first files of the week were saved here already
    for (int i = 0; i < l.Lista.Ilosc(); ++i)
        if (l.Lista.Wiersz(i)->Data < l.Lista.Wiersz(l.Lista.Ilosc() / 2)->Data)
            l.Lista.Wiersz(i)->Pobrany = true;
    // The marks were written straight into the rows, which the model cannot notice, so it is
    // refreshed before the widths are fitted.
    w->Zrodlo->Odswiez();
    w->DopasujKolumny();
    // Makes the last row but one current and selects it across all columns. The index belongs to
    // the view's own model, while the count comes from Lista.
    w->tvDDD->selectionModel()->setCurrentIndex(w->tvDDD->model()->index(l.Lista.Ilosc() - 2, 0),
                                                QItemSelectionModel::ClearAndSelect
                                                        | QItemSelectionModel::Rows);
    return w;
}

} // namespace

void registerDDDFilesShots()
{
    registerShot(QStringLiteral("TODDD_MenedzerPlikow2_P"), [] { return shotWindow('P'); });
    registerShot(QStringLiteral("TODDD_MenedzerPlikow2_K"), [] { return shotWindow('K'); });
}

} // namespace velmo
