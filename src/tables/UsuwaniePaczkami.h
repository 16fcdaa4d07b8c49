#pragma once

#include "platform/UiServices.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velmo {

// Deletion on the server in consecutive batches, under the step window: one request per batch
// through `usun` (the table's UsunNaSerwerze), one step after each. The number of records in the
// batches answered 200; an empty list makes one empty batch. The window is hidden on every way
// out, also when a batch throws.
template<class T, class Delete>
int usunPaczkami(const std::vector<T *> &lista, std::size_t rozmiarPaczki, int dzielnikKrokow,
                 Delete usun)
{
    ui().progressShow(QStringLiteral("Trwa synchronizacja..."), int(lista.size()) / dzielnikKrokow);
    struct Hide
    {
        ~Hide() { ui().progressHide(); }
    } hide;
    int deleted = 0;
    std::size_t from = 0;
    do {
        const std::size_t to = std::min(lista.size(), from + rozmiarPaczki);
        const std::vector<T *> batch(lista.begin() + std::ptrdiff_t(from),
                                     lista.begin() + std::ptrdiff_t(to));
        if (usun(batch) == 200)
            deleted += int(batch.size());
        ui().progressStep(1);
        from = to;
    } while (from < lista.size());
    return deleted;
}

} // namespace velmo
