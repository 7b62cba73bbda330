import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { i18n } from "../../src/shell/i18n";
import { GeneralPage } from "../../src/settings/screens/GeneralPage";

const languageGroup = () => screen.getByRole("group", { name: "Interface language" });
const chosenLanguage = () =>
  within(languageGroup())
    .getAllByRole("button")
    .filter((b) => b.getAttribute("aria-pressed") === "true")
    .map((b) => b.textContent);
const choose = (label: string) => userEvent.click(within(languageGroup()).getByRole("button", { name: label }));

afterEach(async () => {
  localStorage.clear();
  await i18n.changeLanguage("en");
  document.documentElement.setAttribute("dir", "ltr");
  document.documentElement.setAttribute("lang", "en");
});

describe("General page language", () => {
  it("starts from the stored language, English when none", () => {
    render(<GeneralPage />);
    expect(chosenLanguage()).toEqual(["English"]);
    expect(within(languageGroup()).getAllByRole("button").map((b) => b.textContent)).toEqual([
      "English",
      "Français",
      "العربية",
    ]);
  });

  it("starts from a stored French", () => {
    localStorage.setItem("vesk_lang", "fr");
    render(<GeneralPage />);
    expect(chosenLanguage()).toEqual(["Français"]);
  });

  it.each([
    ["العربية", "ar", "rtl"],
    ["Français", "fr", "ltr"],
    ["English", "en", "ltr"],
  ])("choosing %s switches the texts, stores %s and sets dir %s", async (label, code, dir) => {
    localStorage.setItem("vesk_lang", code === "en" ? "fr" : "en");
    render(<GeneralPage />);
    await choose(label);
    expect(i18n.language).toBe(code);
    expect(localStorage.getItem("vesk_lang")).toBe(code);
    expect(document.documentElement).toHaveAttribute("dir", dir);
    expect(document.documentElement).toHaveAttribute("lang", code);
  });

  it("turns back to left-to-right after Arabic", async () => {
    render(<GeneralPage />);
    await choose("العربية");
    expect(document.documentElement).toHaveAttribute("dir", "rtl");
    expect(chosenLanguage()).toEqual(["العربية"]);
    await choose("English");
    expect(document.documentElement).toHaveAttribute("dir", "ltr");
    expect(localStorage.getItem("vesk_lang")).toBe("en");
  });
});
