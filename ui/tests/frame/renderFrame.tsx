// Renders frame pieces inside a fresh store, the app's i18n instance and a memory router.
import { render } from "@testing-library/react";
import { createStore } from "jotai";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { createMemoryRouter, RouterProvider, type RouteObject } from "react-router-dom";
import { i18n } from "../../src/shell/i18n";
import { Provider } from "../../src/shell/state/jotai";

export type Store = ReturnType<typeof createStore>;

export function renderRoutes(routes: RouteObject[], path: string, store: Store = createStore()) {
  const router = createMemoryRouter(routes, { initialEntries: [path] });
  const view = render(
    <Provider store={store}>
      <I18nextProvider i18n={i18n}>
        <RouterProvider router={router} />
      </I18nextProvider>
    </Provider>,
  );
  return { ...view, router, store };
}

export function renderAt(element: ReactNode, path: string, store?: Store) {
  return renderRoutes([{ path: "*", element }], path, store);
}

export const where = (router: ReturnType<typeof createMemoryRouter>) =>
  router.state.location.pathname + router.state.location.search;
