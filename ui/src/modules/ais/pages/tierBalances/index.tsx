export { default } from "../../books/balances/TierBalancesPage";
