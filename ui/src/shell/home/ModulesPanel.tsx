// The modules list: a link per module with its sync state, and a small right-click menu whose
// entries only note what was asked.
import { Copy, MoreHorizontal, RefreshCw, Trash2 } from "lucide-react";
import { useEffect, useState, type MouseEvent } from "react";
import { Link } from "react-router-dom";
import { placeAtPoint } from "../../kit/placement";
import { Portal } from "../../kit/Portal";
import { useFloatingPlacement } from "../../kit/useFloatingPlacement";
import { formatCount, statusDot, syncBarTone, usageTone } from "./homeRules";
import { sampleModules, type DashboardModule } from "./homeSample";

const MENU = [
  { label: "Force Sync", icon: RefreshCw, note: "Sync" },
  { label: "Duplicate", icon: Copy, note: "Duplicate" },
  { label: "Remove", icon: Trash2, note: "Remove" },
] as const;

function ModuleRow({ module, grown, onMenu }: { module: DashboardModule; grown: boolean; onMenu: (event: MouseEvent) => void }) {
  const Icon = module.icon;
  const dot = statusDot(module.synced);
  return (
    <li className="home-module" onContextMenu={onMenu} data-testid="home-module">
      <Link to={module.path} className="home-module-link">
        <span className="home-module-icon">
          <Icon size={16} />
        </span>
        <span className="home-module-text">
          <strong>{module.label}</strong>
          <small>{`${module.version} · ${formatCount(module.records)} records · ${module.lastSync}`}</small>
        </span>
        <span className={`home-module-usage tone-${usageTone(module.usage)}`}>{`${module.usage}% usage`}</span>
        <span className="home-sync">
          <span className="home-sync-track">
            <span className={`home-sync-fill tone-${syncBarTone(module.synced)}`} style={{ width: grown ? `${module.synced}%` : 0 }} />
          </span>
          <span>{`${module.synced}%`}</span>
        </span>
        <span className={`home-status tone-${dot.tone}${dot.pulse ? " pulse" : ""}`} />
      </Link>
      <button className="home-more" aria-label="more" onClick={(event) => event.preventDefault()}>
        <MoreHorizontal size={16} />
      </button>
    </li>
  );
}

const MENU_PLACEMENT = { margin: 8, minEdge: 4 };

/** The row menu, at the window's level with its corner at the pointer, kept inside the window. */
function RowMenu({ id, x, y }: { id: string; x: number; y: number }) {
  const { ref, placement } = useFloatingPlacement(true, (box, viewport) => placeAtPoint({ x, y }, box, viewport, MENU_PLACEMENT));
  return (
    <Portal>
      <div ref={ref} className="home-menu" role="menu" style={{ left: placement?.x ?? x, top: placement?.y ?? y, visibility: placement ? undefined : "hidden" }}>
        {MENU.map(({ label, icon: Icon, note }) => (
          <button key={label} role="menuitem" onClick={() => console.log(note, id)}>
            <Icon size={14} /> {label}
          </button>
        ))}
      </div>
    </Portal>
  );
}

export function ModulesPanel() {
  const [menu, setMenu] = useState<{ id: string; x: number; y: number } | null>(null);
  const [grown, setGrown] = useState(false);

  useEffect(() => {
    const timer = setTimeout(() => setGrown(true), 200);
    return () => clearTimeout(timer);
  }, []);

  useEffect(() => {
    if (!menu) return;
    const close = () => setMenu(null);
    window.addEventListener("click", close);
    return () => window.removeEventListener("click", close);
  }, [menu]);

  const openMenu = (id: string) => (event: MouseEvent) => {
    // The window's own right-click menu stays closed: this one replaces it here.
    event.preventDefault();
    event.stopPropagation();
    setMenu({ id, x: event.clientX, y: event.clientY });
  };

  return (
    <section className="home-card home-panel">
      <header className="home-card-head">
        <h2>
          Modules <span className="home-badge">{sampleModules.length}</span>
        </h2>
        <button className="home-button">Sync all</button>
      </header>
      <ul className="home-modules">
        {sampleModules.map((module) => (
          <ModuleRow key={module.id} module={module} grown={grown} onMenu={openMenu(module.id)} />
        ))}
      </ul>
      {menu && <RowMenu key={`${menu.id}:${menu.x}:${menu.y}`} {...menu} />}
    </section>
  );
}
