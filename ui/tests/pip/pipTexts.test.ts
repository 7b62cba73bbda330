// The viewer window's notices follow the language the main window stored; English for any other.
afterEach(() => {
  localStorage.clear();
  vi.resetModules();
});

it.each([
  [null, "en", "This document was deleted"],
  ["fr", "fr", "Ce document a été supprimé"],
  ["ar", "ar", "تم حذف هذا المستند"],
  ["de", "en", "This document was deleted"],
])("stored language %s: the deletion notice in %s", async (stored, language, text) => {
  if (stored) localStorage.setItem("vesk_lang", stored);
  const { pipTexts, pipTextLanguage } = await import("../../src/pip/viewer/pipTexts");
  expect(pipTexts.t("pip.deleted")).toBe(text);
  expect(pipTextLanguage()).toBe(language);
});
