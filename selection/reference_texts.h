#pragma once
// The reference texts behind the criteria, shown by "Справка".

#include <QString>

namespace selection {

// The reference texts, one for each family of criteria.
QString spravkaBritanskogoMvd();
QString spravkaGuvo();
QString spravkaDzhonsona();
QString spravkaEkrana();

} // namespace selection
