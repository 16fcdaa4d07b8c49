/*
 * Paints a details grid cell by mapping the view's index to the details model, building the rich
 * cell there and drawing it with the window's state. That state is fetched through the callbacks
 * in m_z at each paint, so nothing here needs updating when it changes.
 */
#include "reporting/ui/operation/EV_ROgol_SiatkaSzczegolow.h"

#include "reporting/operation/EV_ROgol_Ramka.h"
#include "reporting/operation/EV_ROgol_RysowanieSzczegolow.h"

#include <QPainter>

TRysowanieSzczegolow::TRysowanieSzczegolow(TZrodla zrodla, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_z(std::move(zrodla))
{}

void TRysowanieSzczegolow::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    namespace D = EV_ROgol_RysowanieSzczegolow;
    const EV_ROgol_Szczegoly::TModelSzczegolow *model = m_z.Model();
    const QModelIndex src = m_z.NaZrodlo(index);
    // Without a details row behind the index, the standard delegate draws the cell.
    if (!model || !src.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const auto &rows = model->rows();
    D::TStanKomorki s;
    s.Kolumna = src.column();
    s.Wiersz = src.row() < int(rows.size()) ? rows[size_t(src.row())] : nullptr;
    const auto [od, doKonca] = m_z.Zaznaczenie();
    // Both ends belong to the selection, counted in source rows: (3, 5) marks rows 3, 4 and 5.
    s.Zaznaczony = src.row() >= od && src.row() <= doKonca;
    s.Biezaca = m_z.Biezacy() == index;
    TRekDrukZaawWysw c;
    EV_ROgol_Szczegoly::KomorkaSzczegolow(s.Kolumna, s.Wiersz, false, model->kontekst(),
                                          option.rect.width(), c);
    s.Znacznik = s.Kolumna == EV_ROgol_Ramka::kKolumnaZdarzen
                 && EV_ROgol_Ramka::PasujeDoWyszukiwania(c.Teksty[0].Tekst, m_z.Szukany());
    D::RysujKomorke(*painter, option.rect, c, s, option.font);
}
