import { House } from "lucide-react";
import { Link } from "react-router-dom";

export function HomeTabButton({ active }: { active: boolean }) {
  return (
    <Link to="/" className="vesk-tab-home" aria-label="Home" title="Home" data-active={active || undefined}>
      <House size={14} aria-hidden />
    </Link>
  );
}
