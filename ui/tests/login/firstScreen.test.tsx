import { act, render } from "@testing-library/react";
import { renderToStaticMarkup } from "react-dom/server";
import { SplashApp } from "../../src/login";
import { LoginFirstScreen } from "../../src/login/firstScreen";
import { installFakeHost, type FakeHost } from "../support/fakeHost";

let host: FakeHost;
afterEach(() => host.uninstall());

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

// The build writes the first screen into the page; the app must take that root over and draw the
// same screen, so the window neither flickers nor shows the greeting twice.
it("the app replaces the built first screen with the same screen", async () => {
  host = installFakeHost({ bootstrap_auth: () => new Promise(() => undefined) });
  const built = renderToStaticMarkup(<LoginFirstScreen />);
  const root = document.body.appendChild(document.createElement("div"));
  root.innerHTML = built;

  await act(async () => {
    render(<SplashApp />, { container: root });
  });

  expect(normalised(root.innerHTML)).toBe(normalised(built));
  expect(root.querySelectorAll("h1")).toHaveLength(1);
});
