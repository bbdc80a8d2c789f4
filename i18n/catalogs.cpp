/*
 * Binds each language code to its names, writing direction, date pattern and text array. The
 * lookups in i18n.cpp search the codes once and then keep the row's index, so the position of a
 * row matters as much as its content.
 */
#include "i18n/catalogs.h"

namespace i18n_data {

// English has to stay at index 1, which kEnglishIndex names as the default and fallback. Codes are
// bare lower-case language parts, because a system locale such as "pt_BR" is cut to "pt" before it
// is compared. A new row needs kCatalogCount raised with it; a count larger than the rows would
// leave a null code for catalogIndex to compare.
const Catalog kCatalogs[kCatalogCount] = {
    {"de", "Deutsch", "German", false, "dd.MM.y HH:mm", kEntries_de, kEntryCount},
    {"en", "English", "English", false, "M/d/y HH:mm", kEntries_en, kEntryCount},
    {"fr", "Français", "French", false, "dd/MM/y HH:mm", kEntries_fr, kEntryCount},
    {"es", "Español", "Spanish", false, "d/M/y H:mm", kEntries_es, kEntryCount},
    {"it", "Italiano", "Italian", false, "dd/MM/y HH:mm", kEntries_it, kEntryCount},
    {"pt", "Português (Brasil)", "Portuguese (Brazil)", false, "dd/MM/y HH:mm", kEntries_pt,
     kEntryCount},
    {"nl", "Nederlands", "Dutch", false, "d-M-y HH:mm", kEntries_nl, kEntryCount},
    {"pl", "Polski", "Polish", false, "dd.MM.y HH:mm", kEntries_pl, kEntryCount},
    {"cs", "Čeština", "Czech", false, "d. M. y H:mm", kEntries_cs, kEntryCount},
    {"hu", "Magyar", "Hungarian", false, "y. MM. dd. H:mm", kEntries_hu, kEntryCount},
    {"ro", "Română", "Romanian", false, "dd.MM.y HH:mm", kEntries_ro, kEntryCount},
    {"sv", "Svenska", "Swedish", false, "y-MM-dd HH:mm", kEntries_sv, kEntryCount},
    {"da", "Dansk", "Danish", false, "dd.MM.y HH.mm", kEntries_da, kEntryCount},
    {"fi", "Suomi", "Finnish", false, "d.M.y H.mm", kEntries_fi, kEntryCount},
    {"el", "Ελληνικά", "Greek", false, "d/M/y HH:mm", kEntries_el, kEntryCount},
    {"tr", "Türkçe", "Turkish", false, "dd.MM.y HH:mm", kEntries_tr, kEntryCount},
    {"ru", "Русский", "Russian", false, "dd.MM.y HH:mm", kEntries_ru, kEntryCount},
    {"ja", "日本語", "Japanese", false, "y/MM/dd H:mm", kEntries_ja, kEntryCount},
    {"zh", "中文", "Chinese (Simplified)", false, "y/M/d HH:mm", kEntries_zh, kEntryCount},
    {"ko", "한국어", "Korean", false, "y. M. d. HH:mm", kEntries_ko, kEntryCount},
    {"ar", "العربية", "Arabic", true, "d/M/y HH:mm", kEntries_ar, kEntryCount},
    {"he", "עברית", "Hebrew", true, "d.M.y H:mm", kEntries_he, kEntryCount},
};

}  // namespace i18n_data
