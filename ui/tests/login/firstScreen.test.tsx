import { act, render } from "@testing-library/react";
import { renderToStaticMarkup } from "react-dom/server";
import { firstLanguageScript } from "../../src/login/firstLanguage";
import { LoginFirstScreen } from "../../src/login/firstScreen";
import { installFakeHost, type FakeHost } from "../support/fakeHost";

let host: FakeHost | undefined;
afterEach(() => {
  host?.uninstall();
  localStorage.clear();
  vi.resetModules();
});

/** The markup with attributes in name order and inline styles as the DOM writes them back. */
function normalised(html: string): string {
  const box = document.createElement("div");
  box.innerHTML = html;
  for (const element of box.querySelectorAll<HTMLElement>("*")) {
    if (element.hasAttribute("style")) element.setAttribute("style", element.style.cssText);
    const attributes = [...element.attributes].map((a) => [a.name, a.value]).sort(([a], [b]) => a.localeCompare(b));
    for (const [name] of attributes) element.removeAttribute(name);
    for (const [name, value] of attributes) element.setAttribute(name, value);
  }
  return box.innerHTML;
}

// The build writes the first screen into the page, once per language; the app must take that root
// over and draw the same screen as the stored language's, so the window neither flickers nor
// shows the greeting twice.
it.each(["en", "fr", "ar"] as const)("the app replaces the built first screen in %s with the same screen", async (language) => {
  localStorage.setItem("vesk_lang", language);
  const { SplashApp } = await import("../../src/login");
  host = installFakeHost({ bootstrap_auth: () => new Promise(() => undefined) });
  const built = renderToStaticMarkup(<LoginFirstScreen language={language} />);
  const root = document.body.appendChild(document.createElement("div"));
  root.innerHTML = built;

  await act(async () => {
    render(<SplashApp />, { container: root });
  });

  expect(normalised(root.innerHTML)).toBe(normalised(built));
  expect(root.querySelectorAll("h1")).toHaveLength(1);
});

// The page's head script, run before the screens are parsed, marks the page with the stored
// language the build wrote a screen for; any other leaves the page as built.
describe("the stored language marked on the login page before its first paint", () => {
  it.each([
    [null, { lang: "en", dir: "" }],
    ["en", { lang: "en", dir: "ltr" }],
    ["fr", { lang: "fr", dir: "ltr" }],
    ["ar", { lang: "ar", dir: "rtl" }],
    ["de", { lang: "en", dir: "" }],
    ["constructor", { lang: "en", dir: "" }],
  ])("stored %j: %j", (stored, marked) => {
    if (stored !== null) localStorage.setItem("vesk_lang", stored);
    const page = document.documentElement;
    page.setAttribute("lang", "en");
    page.removeAttribute("dir");
    // The script as the build writes it, run as the page's head runs it.
    const script = document.createElement("script");
    script.textContent = firstLanguageScript();
    document.head.appendChild(script);
    expect({ lang: page.lang, dir: page.dir }).toEqual(marked);
    script.remove();
  });
});
