// The frame of the main window: title band, tab row, module sidebar and the routed page.
// The content area is keyed by the company and the session load, so a company change or a new
// session handed over by the login window builds the page afresh (its state was reset); while
// the company's last route is being looked up the page area waits instead of building home. Until
// the session is first loaded the page waits too: its own loads would go out without a company.
import { lazy, Suspense, useCallback } from "react";
import { Outlet, useLocation, useNavigate } from "react-router-dom";
import { GlobalContextMenu } from "../menus";
import { showsSidebar } from "../routing";
import { PagePlaceholder } from "../routing/PagePlaceholder";
import { currentCompanyIdAtom, sessionLoadsAtom, userAtom } from "../session";
import { useAtomValue } from "../state/jotai";
import { SidebarSkeleton } from "../sidebar/SidebarSkeleton";
import { RouteTabSync, TabBarRow } from "../tabs";
import { TitleBar } from "../titlebar";
import { useCompanyRoutes } from "./useCompanyRoutes";
import { useSessionLifecycle } from "./useSessionLifecycle";
import { useWindowGeometry } from "./useWindowGeometry";
import "./mainLayout.css";

const ModuleSidebar = lazy(() => import("../sidebar/ModuleSidebar"));

export function MainLayout() {
  useSessionLifecycle();
  const { holdPage: holdForRoute } = useCompanyRoutes();
  useWindowGeometry();
  const { pathname } = useLocation();
  const navigate = useNavigate();
  // The window menu moves by path or through the history (back and forward).
  const go = useCallback((to: string | number) => void (typeof to === "number" ? navigate(to) : navigate(to)), [navigate]);
  const companyId = useAtomValue(currentCompanyIdAtom);
  const sessionLoads = useAtomValue(sessionLoadsAtom);
  const signedIn = useAtomValue(userAtom) !== null;
  const holdPage = holdForRoute || sessionLoads === 0 || !signedIn;

  return (
    <div className="main-layout">
      <header className="main-layout-band" data-drag-region>
        <TitleBar />
        <RouteTabSync />
      </header>
      <div className="main-layout-tabs">
        <TabBarRow />
      </div>
      <div className="main-layout-content" key={`${companyId ?? "_none"}:${sessionLoads}`}>
        {!holdPage && showsSidebar(pathname) && (
          <Suspense fallback={<SidebarSkeleton />}>
            <ModuleSidebar />
          </Suspense>
        )}
        <main className="main-layout-page">
          <Suspense fallback={<PagePlaceholder />}>
            {holdPage ? <PagePlaceholder /> : <Outlet />}
          </Suspense>
        </main>
      </div>
      <GlobalContextMenu currentPath={pathname} navigate={go} />
    </div>
  );
}
