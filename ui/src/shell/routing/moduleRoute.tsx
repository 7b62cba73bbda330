// Builds a module's routes from its page tree: every page file becomes a route by
// `fileToRoutePath`, loaded on first use; the error folder is the module's not-found page. Each
// page is one shown page: leaving it stops its reads.
import { lazy, Suspense, type ComponentType, type ReactNode } from "react";
import { Outlet, type RouteObject } from "react-router-dom";
import { ShownPage } from "../../kit/ShownPage";
import { NotFound, SomethingWentWrong } from "./fallbackPages";
import { fileToRoutePath, isErrorPageKey } from "./fileToRoutePath";
import { PagePlaceholder } from "./PagePlaceholder";

/** Yields the page component of one page file (undefined when the file holds none). */
export type PageLoader = () => Promise<ComponentType | undefined>;
export type PageTree = Record<string, PageLoader>;

export interface ModuleRouteDescription {
  path: string;
  Layout: ComponentType;
  pages: PageTree;
  NotFound?: ReactNode;
  ErrorElement?: ReactNode;
}

/** Turns the modules of `import.meta.glob` into a page tree of default components. */
export function defaultComponents(modules: Record<string, () => Promise<unknown>>): PageTree {
  return Object.fromEntries(
    Object.entries(modules).map(([key, load]) => [
      key,
      () => load().then((module) => (module as { default?: ComponentType }).default),
    ]),
  );
}

function lazyPage(key: string, loader: PageLoader): ComponentType {
  // A file without a page component fails here, while drawing, so the module's error element shows.
  return lazy(async () => {
    const Page = await loader();
    if (typeof Page !== "function" && (typeof Page !== "object" || Page === null)) {
      throw new Error(`${key} has no page component`);
    }
    return { default: Page };
  });
}

export function ModuleLayout() {
  return (
    <Suspense fallback={<PagePlaceholder />}>
      <Outlet />
    </Suspense>
  );
}

export function buildFileRoutes(pages: PageTree): RouteObject[] {
  return Object.keys(pages)
    .filter((key) => !isErrorPageKey(key))
    .sort()
    .map((key) => {
      const Page = lazyPage(key, pages[key]);
      const path = fileToRoutePath(key);
      // A page left stops the reads it began. Keyed, so going to a sibling page leaves this one
      // rather than the router keeping it for the next page's.
      const element = (
        <ShownPage key={key}>
          <Page />
        </ShownPage>
      );
      return path === "" ? { index: true, element } : { path: path.slice(1), element };
    });
}

function notFoundElement(description: ModuleRouteDescription): ReactNode {
  if (description.NotFound) return description.NotFound;
  const errorKey = Object.keys(description.pages).find((key) => /^\.\/pages\/error\/index\.[jt]sx?$/.test(key));
  if (!errorKey) return <NotFound />;
  const ErrorPage = lazyPage(errorKey, description.pages[errorKey]);
  return <ErrorPage />;
}

export function createModuleRoute(description: ModuleRouteDescription): RouteObject {
  const { Layout } = description;
  return {
    path: description.path,
    element: <Layout />,
    errorElement: description.ErrorElement ?? <SomethingWentWrong />,
    children: [...buildFileRoutes(description.pages), { path: "*", element: notFoundElement(description) }],
  };
}
