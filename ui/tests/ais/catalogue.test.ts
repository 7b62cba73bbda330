import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import en from "../../src/modules/ais/i18n/ais.en.json";
import fr from "../../src/modules/ais/i18n/ais.fr.json";
import ar from "../../src/modules/ais/i18n/ais.ar.json";
import { i18n } from "../../src/shell/i18n";

type Tree = { [key: string]: unknown };

function leaves(tree: Tree, prefix = ""): [string, unknown][] {
  return Object.entries(tree).flatMap(([key, value]) =>
    typeof value === "object" && value !== null && !Array.isArray(value)
      ? leaves(value as Tree, `${prefix}${key}.`)
      : [[`${prefix}${key}`, value] as [string, unknown]],
  );
}

const ACCOUNTING_SOURCES = join(__dirname, "../../src/modules/ais");

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? sourceFiles(join(dir, entry.name)) : /\.tsx?$/.test(entry.name) ? [join(dir, entry.name)] : [],
  );
}

const placeholders = (text: unknown) => (typeof text === "string" ? (text.match(/\{\{\w+\}\}/g) ?? []).sort() : []);

describe("the accounting catalogue", () => {
  const catalogues = { en, fr, ar } as Record<string, Tree>;

  it("has the same keys in the same order, with the same placeholders, in each language", () => {
    const paths = leaves(catalogues.en!).map(([path]) => path);
    for (const lang of ["fr", "ar"]) {
      const other = leaves(catalogues[lang]!);
      expect(other.map(([path]) => path)).toEqual(paths);
      const english = new Map(leaves(catalogues.en!));
      for (const [path, text] of other) expect([path, placeholders(text)]).toEqual([path, placeholders(english.get(path))]);
    }
  });

  it("holds every key the accounting code asks for by name", () => {
    const known = new Set(leaves(catalogues.en!).map(([path]) => path));
    const missing = sourceFiles(ACCOUNTING_SOURCES)
      .flatMap((file) => [...readFileSync(file, "utf8").matchAll(/\bt\("([\w.]+)"/g)].map((match) => `${file}: ${match[1]}`))
      .filter((use) => !known.has(use.slice(use.lastIndexOf(" ") + 1)));
    expect(missing).toEqual([]);
  });

  it("keeps every text a non-empty string", () => {
    for (const tree of Object.values(catalogues)) {
      for (const [path, value] of leaves(tree)) expect([path, typeof value === "string" && value.length > 0]).toEqual([path, true]);
    }
  });

  it.each([
    ["page.title", "Journal Entries", "Écritures Comptables", "قيود اليومية"],
    ["actions.quickEntry", "Quick Entry", "Saisie Rapide", "قيد سريع"],
    ["errors.saveFailed", "Failed to save entry. Check the data and try again.", "Échec de l'enregistrement. Vérifiez les données et réessayez.", "فشل الحفظ. تحقق من البيانات وحاول مجدداً."],
    ["entryForm.legend.debit", "→ Debit", "→ Débit", "مدين ←"],
    ["calendar.remaining", "remaining", "restant(s)", "متبقي"],
    ["tierSelect.defaultPlaceholder", "Choose…", "Choisir…", "اختر..."],
    ["templates.varsMgr.errors.nameFormat", "Format: _varName", "Format : _nomVariable", "الصيغة: _اسمالمتغير"],
    ["accounts.form.nameAr", "Arabic Name", "الاسم", "الاسم بالعربية"],
    ["ledger.header", "Account {{num}} · {{name}}", "Compte {{num}} · {{name}}", "الحساب {{num}} · {{name}}"],
    ["tierBalances.expired", "DATA EXPIRED · {{error}}", "DONNÉES EXPIRÉES · {{error}}", "البيانات منتهية الصلاحية · {{error}}"],
    ["statements.list.confirmDelete", "Delete this report ({{type}} {{year}})?", "Supprimer ce rapport ({{type}} {{year}}) ?", "حذف هذا التقرير ({{type}} {{year}})؟"],
    ["statements.exportTab.annual", "Fiscal year {{year}}", "Exercice {{year}}", "السنة المالية {{year}}"],
  ])("%s reads as quoted", (path, english, french, arabic) => {
    const text = (lang: string) => new Map(leaves(catalogues[lang]!)).get(path);
    expect([text("en"), text("fr"), text("ar")]).toEqual([english, french, arabic]);
  });

  it("is loaded under the ais namespace, with counts", () => {
    const t = i18n.getFixedT("en", "ais");
    expect(t("entryList.count", { n: 1 })).toBe("1 entries");
    expect(i18n.getFixedT("fr", "ais")("entryList.count", { n: 13 })).toBe("13 écriture(s)");
  });
});
