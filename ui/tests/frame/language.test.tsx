import { act, render, screen } from "@testing-library/react";
import { useTranslation, I18nextProvider } from "react-i18next";
import { mergeFragments } from "../../src/shell/i18n/catalogues";

async function freshI18n(stored: string | null) {
  localStorage.clear();
  if (stored !== null) localStorage.setItem("vesk_lang", stored);
  document.documentElement.removeAttribute("dir");
  document.documentElement.removeAttribute("lang");
  vi.resetModules();
  return import("../../src/shell/i18n");
}

function SignOutLabel() {
  const { t } = useTranslation();
  return <span>{t("nav.signOut")}</span>;
}

describe("language at start", () => {
  it.each([
    [null, "en", "ltr", "en", "Sign out"],
    ["fr", "fr", "ltr", "fr", "Déconnexion"],
    ["ar", "ar", "rtl", "ar", " الخروج"],
    ["de", "de", "ltr", "de", "Sign out"],
  ])("stored %j: language %s, dir %s, lang %s, text %j", async (stored, language, dir, lang, text) => {
    const { i18n } = await freshI18n(stored);
    expect(i18n.language).toBe(language);
    expect(document.documentElement.getAttribute("dir")).toBe(dir);
    expect(document.documentElement.getAttribute("lang")).toBe(lang);
    expect(i18n.t("nav.signOut")).toBe(text);
  });
});

describe("language change", () => {
  it("switches the rendered texts at once, stores the code and flips the direction", async () => {
    const { i18n, changeLanguage } = await freshI18n(null);
    render(
      <I18nextProvider i18n={i18n}>
        <SignOutLabel />
      </I18nextProvider>,
    );
    expect(screen.getByText("Sign out")).toBeInTheDocument();
    await act(() => changeLanguage("ar"));
    expect(await screen.findByText("الخروج")).toBeInTheDocument();
    expect(localStorage.getItem("vesk_lang")).toBe("ar");
    expect(document.documentElement).toHaveAttribute("dir", "rtl");
    expect(document.documentElement).toHaveAttribute("lang", "ar");
    await act(() => changeLanguage("fr"));
    expect(await screen.findByText("Déconnexion")).toBeInTheDocument();
    expect(document.documentElement).toHaveAttribute("dir", "ltr");
  });

  it("has both catalogues registered with the shell's texts in the three languages", async () => {
    const { i18n } = await freshI18n(null);
    expect(i18n.options.ns).toEqual(["common", "ais"]);
    expect(i18n.getFixedT("fr", "common")("modules.ais.title")).toBe("Comptabilité");
    expect(i18n.getFixedT("ar", "common")("modules.stock.subtitle")).toBe("إدارة المخزون");
  });
});

describe("fragment merge", () => {
  it("merges fragments of several features per language and namespace and reports clashes", () => {
    const clashes: string[] = [];
    const resources = mergeFragments(
      {
        "/src/shell/i18n/common.en.json": { default: { nav: { settings: "Settings" } } },
        "/src/shell/tabs/i18n/common.en.json": { default: { tabs: { close: "Close" }, nav: { home: "Home" } } },
        "/src/login/i18n/common.fr.json": { default: { login: { title: "Connexion" } } },
        "/src/modules/ais/i18n/ais.ar.json": { default: { entries: { title: "القيود" } } },
        "/src/settings/i18n/common.en.json": { default: { nav: { settings: "Preferences" } } },
        "/src/other/i18n/readme.json": { default: { ignored: true } },
      },
      (key) => clashes.push(key),
    );
    expect(resources.en.common).toEqual({
      nav: { settings: "Settings", home: "Home" },
      tabs: { close: "Close" },
    });
    expect(resources.fr.common).toEqual({ login: { title: "Connexion" } });
    expect(resources.ar.ais).toEqual({ entries: { title: "القيود" } });
    expect(clashes).toEqual(["en/common:nav.settings"]);
  });
});
