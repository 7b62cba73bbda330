// The main window's start page: a personal overview drawn from built-in sample figures.
import { ActivityPanel } from "./ActivityPanel";
import { GreetingCard } from "./GreetingCard";
import "./home.css";
import { ModulesPanel } from "./ModulesPanel";
import { StatCounters } from "./StatCounters";
import { UserActionsCard } from "./UserActionsCard";
import { useStyleOnce } from "../styles/useStyleOnce";

const ANIMATIONS_ID = "erp-v4";
const ANIMATIONS = `
@keyframes erp-fade-up { from { opacity: 0; transform: translateY(10px); } to { opacity: 1; transform: none; } }
@keyframes erp-fade-in { from { opacity: 0; } to { opacity: 1; } }
@keyframes erp-scale-up { from { transform: scale(0.96); opacity: 0; } to { transform: none; opacity: 1; } }
@keyframes erp-pulse { 0%, 100% { opacity: 1; } 50% { opacity: 0.45; } }
`;

export function HomeDashboard() {
  useStyleOnce(ANIMATIONS_ID, ANIMATIONS);
  return (
    <div className="home-page">
      <div className="home-content">
        <div className="home-block" style={{ animationDelay: "0ms" }}>
          <GreetingCard />
        </div>
        <div className="home-block" style={{ animationDelay: "60ms" }}>
          <StatCounters />
        </div>
        <div className="home-block" style={{ animationDelay: "120ms" }}>
          <UserActionsCard />
        </div>
        <div className="home-block home-panels" style={{ animationDelay: "180ms" }}>
          <ModulesPanel />
          <ActivityPanel />
        </div>
      </div>
    </div>
  );
}

export default HomeDashboard;
